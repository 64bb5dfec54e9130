// Clip sounds through the sound facility's headless backend.
#if __has_include("platform/sound/Sound.h")
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/clip/Clip.h"
#include "platform/clip/sound/SoundClipHost.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV file of silence.
void writeWav(const fs::path& file, int rate, double seconds) {
  // One 16-bit sample per frame: 22050 Hz for 2 s gives 44100 frames and 88200 bytes.
  uint32_t frames = static_cast<uint32_t>(rate * seconds), bytes = frames * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The commas keep the fields in file order. The RIFF size is 36 + bytes because the header's 44
  // bytes are counted without the first 8. Numbers go out in the machine's byte order, which fits
  // WAV on a little-endian one.
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
      u32(rate * 2), u16(2), u16(16), out.write("data", 4), u32(bytes);
  std::vector<char> zeros(bytes, 0);
  out.write(zeros.data(), bytes);
}

class SoundClipHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sound::initialise(sound::Backend::Headless), sound::Backend::Headless);
    // The process id keeps test runs that go on at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("moa_clip_sound_" + std::to_string(getpid()));
    fs::create_directories(dir / "snd");
    writeWav(dir / "snd" / "bgm.wav", 22050, 2.0);
    // gone.wav is named here but never written, which gives the tests a sound that can't be
    // loaded.
    std::ofstream(dir / "lib.json") << R"({"symbols": {
      "s_bgm": {"kind": "sound", "file": "snd/bgm.wav"},
      "s_gone": {"kind": "sound", "file": "snd/gone.wav"},
      "music": {"frames": 60, "sounds": [{"sound": "s_bgm", "frames": [1, 30]}, {"sound": "s_gone", "frame": 2}]}}})";
    lib = Library::load(dir / "lib.json");
    ASSERT_TRUE(lib);
    host = std::make_shared<SoundClipHost>();
    lib->setSoundHost(host);
  }
  void TearDown() override {
    sound::shutdown();
    fs::remove_all(dir);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Time jumps straight to the moment the next turn is due, so no test waits in real time.
      clock.set(loop.nextTurnAt());
      loop.runTurn();
    }
  }

  // Declared before the loop that is built on it, so it is also destroyed after it.
  VirtualClock clock;
  Loop loop{clock};
  fs::path dir;
  LibraryPtr lib;
  std::shared_ptr<SoundClipHost> host;
};

TEST_F(SoundClipHostTest, RangeSoundPlaysOnAChannelAndStopsWithTheClip) {
  host->preload(lib->data());
  auto clip = lib->createClip("music");
  // Enters frame 1, which lies in the range 1 to 30, so the sound starts without a turn of the
  // loop.
  clip->runPendingScripts();
  EXPECT_EQ(host->playingChannels(), 1u);
  frames(5);  // the missing event sound on frame 2 is logged and skipped
  EXPECT_EQ(host->playingChannels(), 1u);
  clip->stop();
  EXPECT_EQ(host->playingChannels(), 0u);
  clip->gotoAndPlay(20);
  EXPECT_EQ(host->playingChannels(), 1u);
  frames(11);  // frame 31: out of the range
  EXPECT_EQ(clip->currentFrame(), 31);
  EXPECT_EQ(host->playingChannels(), 0u);
  // Back inside the range and playing, so that close() has a live channel to end while the clip
  // itself still runs.
  clip->gotoAndPlay(10);
  EXPECT_EQ(host->playingChannels(), 1u);
  host->close();  // the module's scope closing
  EXPECT_EQ(host->playingChannels(), 0u);
}

}  // namespace
#endif
