// Shared pieces of the content tests: a loop on a virtual clock with a stage and a real pointer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/AppShell.h"
#include "platform/clip/Library.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/time/Loop.h"

namespace contenttest {

using namespace platform;

// A mono 16-bit PCM WAV of silence.
inline void writeWav(const std::filesystem::path& file, double ms) {
  const int rate = 8000;
  const uint32_t samples = static_cast<uint32_t>(rate * ms / 1000);
  const uint32_t data = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + data);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data);
  std::string silence(data, '\0');
  out.write(silence.data(), data);
}

inline const std::string kAssets = std::string(MOA_BINARY_DIR) + "/assets";

class StageTest : public ::testing::Test {
 protected:
  // Runs `n` frame turns (turns of due timers in between run too).
  void frames(int n) {
    uint64_t target = loop.frameCount() + static_cast<uint64_t>(n);
    while (loop.frameCount() < target) {
      clock.set(loop.nextTurnAt());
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
