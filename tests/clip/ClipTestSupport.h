// Shared pieces of the clip tests: the fixture library, frame turns on a virtual clock, a sound recorder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/clip/Clip.h"
#include "platform/clip/Library.h"
#include "platform/time/Loop.h"

namespace cliptest {

using namespace platform;

// Records what clips ask of the sound facility.
class RecordingSoundHost : public ClipSoundHost {
 public:
  struct Call {
    std::string what;  // "play" or "stop"
    std::string name;
    double startMs = 0;
    Handle handle = 0;
  };
  Handle play(const ClipSoundRef& sound, double startMs, int /*loops*/) override {
    Handle h = ++next_;
    calls.push_back({"play", sound.name, startMs, h});
    live.push_back(h);
    names[h] = sound.name;
    return h;
  }
  void stop(Handle handle) override {
    calls.push_back({"stop", names[handle], 0, handle});
    live.erase(std::remove(live.begin(), live.end(), handle), live.end());
  }
  bool playing(const std::string& name) const {
    for (Handle h : live) {
      if (names.at(h) == name) return true;
    }
    return false;
  }
  int plays(const std::string& name) const {
    int n = 0;
    for (auto& c : calls) n += c.what == "play" && c.name == name;
    return n;
  }

  std::vector<Call> calls;
  std::vector<Handle> live;
  std::map<Handle, std::string> names;

 private:
  Handle next_ = 0;
};

class ClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    lib = Library::load(std::string(MOA_TEST_DIR) + "/clip/fixtures/clips.json", &error);
    ASSERT_TRUE(lib) << error;
    sounds = std::make_shared<RecordingSoundHost>();
    lib->setSoundHost(sounds);
  }
  // Runs `n` frame turns of the loop.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock.set(loop.nextTurnAt());
      loop.runTurn();
    }
  }
  // A clip of the symbol with its first frame run.
  ClipPtr make(const std::string& symbol) {
    auto clip = lib->createClip(symbol);
    EXPECT_TRUE(clip) << symbol;
    if (clip) clip->runPendingScripts();
    return clip;
  }

  VirtualClock clock;
  Loop loop{clock};
  LibraryPtr lib;
  std::shared_ptr<RecordingSoundHost> sounds;
};

}  // namespace cliptest
