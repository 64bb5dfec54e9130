// A loop on the virtual clock, a stage with pointer input, a navigator, and views that log their calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/log/Log.h"
#include "platform/nav/Navigator.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"

namespace navtest {

using namespace platform;

// Logs "<name> <notification>" for every call it gets; hooks let a test act inside a notification.
class ProbeView : public View {
 public:
  using Hook = std::function<void(ProbeView&)>;
  ProbeView(std::vector<std::string>* calls, std::map<std::string, Hook> hooks)
      : calls_(calls), hooks_(std::move(hooks)) {}

 protected:
  void onInit() override { note("init"); }
  void onCreationComplete() override { note("created"); }
  void onActivate() override { note("activate"); }
  void onDeactivate() override { note("deactivate"); }
  void onRemove() override { note("remove"); }
  void onBackKey() override { note("back"); }

 private:
  void note(const std::string& what) {
    calls_->push_back(viewName() + " " + what);
    auto it = hooks_.find(what);
    if (it != hooks_.end()) it->second(*this);
  }
  std::vector<std::string>* calls_;
  std::map<std::string, Hook> hooks_;
};

// A hook that gives the view a button over `area` counting its clicks in the view's field "clicks" and
// running `then`.
inline ProbeView::Hook button(Rect area, std::function<void(ProbeView&)> then = nullptr) {
  return [area, then](ProbeView& v) {
    auto shape = std::make_shared<Shape>();
    shape->beginFill(0x336699);
    shape->drawRect(area.x, area.y, area.width, area.height);
    shape->setName("btn");
    ProbeView* self = &v;
    shape->on(events::kClick, [self, then](Event&) {
      self->fields().set("clicks", self->fields().get("clicks").number() + 1);
      if (then) then(*self);
    });
    v.addChild(shape);
  };
}

inline int clicks(const std::shared_ptr<ProbeView>& v) {
  return static_cast<int>(v->fields().get("clicks").number());
}

inline void tap(PointerInput& p, double x, double y) {
  p.press(x, y);
  p.release(x, y);
}

class NavFixture : public ::testing::Test {
 protected:
  NavFixture() { stage->addChild(nav); }

  // Registers `name` as a ProbeView with the given hooks; every instance built is kept weakly.
  void reg(const std::string& name, std::map<std::string, ProbeView::Hook> hooks = {}) {
    registry.add(name, [this, name, hooks] {
      auto v = std::make_shared<ProbeView>(&calls, hooks);
      built[name].push_back(v);
      return v;
    });
  }
  std::shared_ptr<ProbeView> last(const std::string& name) {
    auto& list = built[name];
    return list.empty() ? nullptr : list.back().lock();
  }
  // Pushes, runs the push in a turn at the present time, and lets its transition end.
  void settle(const std::string& name, double ms = 0) {
    ASSERT_TRUE(nav->push(name, nullptr, ms));
    loop.runTurn();
    loop.advance(ms);
  }
  std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

  VirtualClock clock;
  Loop loop{clock};
  StagePtr stage = std::make_shared<Stage>(1920, 1080);
  PointerInput pointer{*stage};
  ViewRegistry registry;
  NavigatorPtr nav = std::make_shared<Navigator>(registry);
  std::vector<std::string> calls;
  std::map<std::string, std::vector<std::weak_ptr<ProbeView>>> built;
};

}  // namespace navtest
