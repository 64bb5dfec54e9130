// A virtual clock with its loop, and a log capture, for the time tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/time/Loop.h"

namespace timetest {

class LoopTest : public ::testing::Test {
 protected:
  // Advances to loop time `ms` from the start of the test.
  void at(double ms) { loop.advance(ms - clock.now()); }
  // Records what happened, with the loop time.
  void note(const std::string& what) { events.push_back(what + "@" + std::to_string(int(clock.now()))); }

  platform::VirtualClock clock;
  platform::Loop loop{clock};
  std::vector<std::string> events;
};

struct LogCapture {
  std::string text;
  LogCapture() { platform::log::captureInto(&text); }
  ~LogCapture() { platform::log::captureInto(nullptr); }
};

using Events = std::vector<std::string>;

}  // namespace timetest
