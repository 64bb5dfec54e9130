// Today's learning and the picture page on the real navigator, pointer and virtual clock; the screens
// they open are stand-ins that keep the record they were pushed with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "AG/cGlobal.h"
#include "CONTENT/CbodyA.h"
#include "TODAY/Mgroup.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/nav/Navigator.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "tests/app_core/StandInScreens.h"
#include "views/Views.h"

namespace moa::today {

using namespace platform;

using moa::test::Destination;

class TodayTest : public moa::test::StandInScreensTest {
 protected:
  TodayTest()
      : StandInScreensTest({"uiHomeA", "uiHomeB", "uiPageA", "uiPlayV", "uiKeyA", "uiLibraryE", "uiLibraryF",
                            "uiLibraryG", "uiLibraryH", "uiLibraryA"}) {}

  // Pushes `view` instantly and lets `ms` of virtual time pass (more while the pointer is held).
  void arrive(const std::string& view, NavDataPtr data, double ms = 40) {
    show(view, std::move(data), ms);
    ASSERT_EQ(nav_->activeViewName(), view);
  }
  Mgroup& ring() { return *static_cast<Mgroup*>(static_cast<ScreenView*>(nav_->activeView())->body()); }
  CbodyA& picture() { return *static_cast<CbodyA*>(static_cast<ScreenView*>(nav_->activeView())->body()); }
  static NavDataPtr fromHome(unsigned page) { return NavData::make({{"page", page}, {"entry", true}}); }
  static NavDataPtr onReturn(unsigned page) { return NavData::make({{"page", page}}); }

  // The slot shown at rest, and its day page.
  int shownSlot() {
    for (int k = 0; k < 4; ++k) {
      if (ring().body()->x() + ring().slot(k)->x() == 0) return k;
    }
    return -1;
  }
  Mbody& shown() { return *ring().page(shownSlot()); }

  // A drag of the ring from (x0, y) by dx, released where it ends.
  void drag(double x0, double dx, double y = 1000) {
    input_.press(x0, y);
    input_.move(x0 + dx, y);
    input_.release(x0 + dx, y);
  }
  // A drag by dx, exact in floating point: it starts at 0 to the right and ends at 0 to the left.
  void swipe(double dx) { dx >= 0 ? drag(0, dx) : drag(-dx, dx); }
  Point centre(const DisplayObject& obj) {
    Rect r = obj.getBounds(stage_.get());
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void tap(const DisplayObject& obj) {
    Point c = centre(obj);
    input_.press(c.x, c.y);
    input_.release(c.x, c.y);
  }
  const cButtonF* tile(Mbody& page, const std::string& name) {
    for (auto& t : page.tiles()) {
      if (t->name() == name) return t.get();
    }
    return nullptr;
  }
  static bool speaking(const Mbody& page) { return page.guide()->snd() && page.guide()->snd()->playing(); }
  static bool blinking(const Mbody& page) {
    return page.highlight()->clock() && page.highlight()->clock()->running();
  }
};

}  // namespace moa::today
