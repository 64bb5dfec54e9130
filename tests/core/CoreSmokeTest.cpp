/*
 * Advances a virtual clock by 1000 in one call and expects a timer of 100 with three repeats to
 * fire three times, not ten.
 */
#include <gtest/gtest.h>

#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/time/Loop.h"
#include "platform/time/Scope.h"

using namespace platform;

TEST(CoreSmoke, TimerFiresOnVirtualClock) {
  VirtualClock clock;
  Loop loop(clock);
  Scope scope;
  int fired = 0;
  auto t = scope.timer(100, 3);
  t->on(events::kTimer, [&](Event&) { ++fired; });
  t->start();
  loop.advance(1000);
  EXPECT_EQ(fired, 3);
}
