// The library's screens on a real navigator and pointer, the virtual clock and headless sound; the
// homes, the reader and the players stand in as recorders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "AG/cGlobal.h"
#include "platform/app/AppShell.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/nav/Navigator.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "tests/app_core/StandInScreens.h"
#include "views/ScreenView.h"
#include "views/Views.h"

namespace moa::test {

// Where a tap or a key led: the pushed view, its record, and whether the push was instant.
struct Move {
  std::string view;  // "" when nothing was pushed
  platform::NavDataPtr data;
  bool instant = false;
};

class ScreenTest : public StandInScreensTest {
 protected:
  ScreenTest() : StandInScreensTest({"uiHomeA", "uiHomeB", "uiPageA", "uiPlayV", "uiPlayW"}) {}
  void TearDown() override {
    StandInScreensTest::TearDown();
    platform::Mixer::stopAll();
  }

  // Pushes `view` instantly and settles; the body of the screen that is then active.
  template <class B>
  B& arrive(const std::string& view, platform::NavDataPtr data = nullptr) {
    show(view, std::move(data), 40);
    EXPECT_EQ(nav_->activeViewName(), view);
    auto* v = dynamic_cast<ScreenView*>(nav_->activeView());
    B* body = v ? dynamic_cast<B*>(v->body()) : nullptr;
    if (!body) throw std::runtime_error("no body of the expected kind on " + view);
    return *body;
  }

  // The visible object named `name` on the active screen (the first in drawing order).
  platform::DisplayObject* find(const std::string& name) {
    auto* v = nav_->activeView();
    return v ? find(*v, name) : nullptr;
  }
  static platform::DisplayObject* find(platform::DisplayObject& at, const std::string& name) {
    if (!at.visible()) return nullptr;
    if (at.name() == name) return &at;
    if (auto* c = dynamic_cast<platform::Container*>(&at)) {
      for (int i = 0; i < c->numChildren(); ++i) {
        if (auto* hit = find(*c->getChildAt(i), name)) return hit;
      }
    }
    return nullptr;
  }
  platform::Rect bounds(const platform::DisplayObject& o) { return o.getBounds(stage_.get()); }
  void tapAt(double x, double y) {
    input_.press(x, y);
    input_.release(x, y);
  }
  void tap(const platform::DisplayObject& o) {
    platform::Rect r = bounds(o);
    tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }

  // What the next turn pushes after `act`; lets the push end before returning.
  template <class Act>
  Move after(Act act) {
    platform::View* before = nav_->topView();
    act();
    loop_.runTurn();
    Move m;
    if (nav_->topView() != before && nav_->topView()) {
      m.view = nav_->topView()->viewName();
      m.data = nav_->topView()->data();
      m.instant = !nav_->inTransition();
    }
    loop_.advance(600);
    return m;
  }
  Move tapping(const std::string& name) {
    auto* o = find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {};
    return after([&] { tap(*o); });
  }
  Move backKey() {
    return after([&] { nav_->backKey(); });
  }

  static std::string arg(const Move& m, const char* field) {
    auto a = m.data ? m.data->record("arg") : nullptr;
    return a ? a->text(field) : std::string("<none>");
  }
};

}  // namespace moa::test
