// Shared pieces of the content tests: a loop on a virtual clock with a stage and a real pointer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/AppShell.h"
#include "platform/clip/Library.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/time/Loop.h"

namespace contenttest {

using namespace platform;

inline const std::string kAssets = std::string(MOA_BINARY_DIR) + "/assets";

class StageTest : public ::testing::Test {
 protected:
  // Runs `n` frame turns (turns of due timers in between run too).
  void frames(int n) {
    uint64_t target = loop.frameCount() + static_cast<uint64_t>(n);
    while (loop.frameCount() < target) {
      clock.set(loop.nextDue());
      loop.runTurn();
    }
  }
  // Runs the loop through `ms` of virtual time.
  void wait(double ms) { loop.advance(ms); }

  void tap(double x, double y) {
    pointer.press(x, y);
    pointer.release(x, y);
  }
  // The stage point at the middle of an object.
  static Point middle(const DisplayObject& o) {
    Rect b = o.getBounds(nullptr);
    return Point{b.x + b.width / 2, b.y + b.height / 2};
  }
  void tap(const DisplayObject& o) {
    Point p = middle(o);
    tap(p.x, p.y);
  }

  VirtualClock clock;
  Loop loop{clock};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(1920, 1080);
  PointerInput pointer{*stage};
  AppShell shell;
};

}  // namespace contenttest
