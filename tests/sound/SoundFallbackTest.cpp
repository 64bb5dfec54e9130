// Without an audio device the output falls back to the silent backend, which keeps real time and completes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"

using namespace platform;

namespace {

// Plays 250 ms on the real clock; true when it completed in time, with positions that advanced.
void playsInRealTime() {
  RealClock clock;
  Loop loop(clock);
  auto sound = std::make_shared<Sound>(SoundData::tone(250));
  double started = clock.now();
  auto ch = sound->play();
  ASSERT_TRUE(ch);
  bool done = false;
  double endedAt = 0, midPosition = -1;
  ch->on(events::kSoundComplete, [&](Event&) {
    done = true;
    endedAt = clock.now() - started;
  });
  while (!done && clock.now() - started < 3000) {
    loop.runTurn();
    if (midPosition < 0 && clock.now() - started >= 100) midPosition = ch->position();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(done) << "no completion within 3 s";
  EXPECT_GE(endedAt, 245);
  EXPECT_LT(endedAt, 1000);
  EXPECT_GE(midPosition, 80);
  EXPECT_LE(midPosition, 200);
}

TEST(SoundFallback, HeadlessBackendKeepsRealTimeOnTheRealClock) {
  ASSERT_EQ(sound::initialise(sound::Backend::Headless), sound::Backend::Headless);
  playsInRealTime();
  sound::shutdown();
}

// OpenAL reads its driver list once per process: the check runs in a child process of this program,
// with ALSA as the only driver (no sound card here, so nothing opens).
TEST(SoundFallback, NoDeviceFallsBackWithOneLogLine) {
  if (const char* child = std::getenv("MOA_SOUND_FALLBACK_CHILD"); child && std::string(child) == "1") {
    std::string logged;
    log::captureInto(&logged);
    sound::Backend got = sound::initialise(sound::Backend::OpenAL | sound::Backend::Headless);
    log::captureInto(nullptr);
    if (got == sound::Backend::OpenAL) {
      sound::shutdown();
      GTEST_SKIP() << "this machine has a sound device";
    }
    EXPECT_EQ(got, sound::Backend::Headless);
    EXPECT_NE(logged.find("OpenAL output unavailable"), std::string::npos) << logged;
    playsInRealTime();
    sound::shutdown();
    return;
  }
  std::error_code ec;
  std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec || self.find('\'') != std::string::npos) GTEST_SKIP() << "cannot name this program to run it again";
  std::string cmd = "MOA_SOUND_FALLBACK_CHILD=1 ALSOFT_DRIVERS=alsa ALSOFT_LOGLEVEL=0 '" + self +
                    "' --gtest_filter=SoundFallback.NoDeviceFallsBackWithOneLogLine >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "the child run failed; run it alone with MOA_SOUND_FALLBACK_CHILD=1";
}

// With no sound card and no sound server the OpenAL probe is not tried at all (it would only print
// ALSA errors); one line of ours says why.
TEST(SoundFallback, NoCardAndNoServerSkipsTheProbe) {
  if (const char* child = std::getenv("MOA_SOUND_FALLBACK_CHILD"); child && std::string(child) == "2") {
    std::string logged;
    log::captureInto(&logged);
    sound::Backend got = sound::initialise(sound::Backend::OpenAL | sound::Backend::Headless);
    log::captureInto(nullptr);
    EXPECT_EQ(got, sound::Backend::Headless);
    EXPECT_NE(logged.find("no sound card and no sound server"), std::string::npos) << logged;
    sound::shutdown();
    return;
  }
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos) {
    GTEST_SKIP() << "this machine has a sound card";
  }
  std::error_code ec;
  std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (ec || self.find('\'') != std::string::npos) GTEST_SKIP() << "cannot name this program to run it again";
  std::filesystem::path runtime = std::filesystem::temp_directory_path() / "moa-sound-no-server";
  std::filesystem::create_directories(runtime);
  std::string cmd = "env -u ALSOFT_DRIVERS -u PULSE_SERVER MOA_SOUND_FALLBACK_CHILD=2 XDG_RUNTIME_DIR='" +
                    runtime.string() + "' '" + self +
                    "' --gtest_filter=SoundFallback.NoCardAndNoServerSkipsTheProbe > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "the child run failed; run it alone with MOA_SOUND_FALLBACK_CHILD=2";
}

}  // namespace
