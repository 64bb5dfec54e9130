// The OpenAL output on a silent device in real time (ALSOFT_DRIVERS=null), with the loop on the real clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"

using namespace platform;

namespace {

// Plays short tones through the OpenAL backend while real time passes, so the checks allow windows
// of milliseconds where the headless tests ask for exact values. Each test starts channels and
// then lets turnUntil run the loop, either until a completion arrives or simply for a stretch of
// time. Where the backend cannot be opened, set-up skips the test.
class OpenALSound : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver list already set in the environment. The call has to come
    // before OpenAL is initialised, which is when the list is read.
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (sound::initialise(sound::Backend::OpenAL) != sound::Backend::OpenAL) {
      sound::shutdown();
      GTEST_SKIP() << "OpenAL opens no device, not even the null one";
    }
    Mixer::setMasterVolume(1.0);
  }
  void TearDown() override {
    Mixer::setMasterVolume(1.0);
    sound::shutdown();
  }

  // Runs turns on the real clock until `done` holds or `ms` pass; calls `each` every turn.
  bool turnUntil(const std::function<bool()>& done, double ms, const std::function<void()>& each = {}) {
    double until = clock.now() + ms;
    while (!done()) {
      if (clock.now() > until) return false;
      loop.runTurn();
      if (each) each();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  RealClock clock;
  Loop loop{clock};
};

TEST_F(OpenALSound, PlaysToItsEndInRealTimeWithTheRightPositions) {
  auto sound = std::make_shared<Sound>(SoundData::tone(400, 22050));
  double started = clock.now();
  auto ch = sound->play();
  ASSERT_TRUE(ch);
  EXPECT_EQ(Mixer::playingCount(), 1);
  bool done = false;
  double endedAt = 0;
  ch->on(events::kSoundComplete, [&](Event&) {
    done = true;
    endedAt = clock.now() - started;
  });
  double worst = 0;
  int samples = 0, within = 0;
  ASSERT_TRUE(turnUntil([&] { return done; }, 3000, [&] {
    if (!ch->playing()) return;
    double elapsed = clock.now() - started;
    if (elapsed < 30 || elapsed > 370) return;  // away from the start and the end
    double off = std::abs(ch->position() - elapsed);
    worst = std::max(worst, off);
    ++samples;
    if (off <= 20.0) ++within;
  })) << "no completion within 3 s";
  // Without this, no samples at all would pass the ratio check, since 0 >= 0.
  EXPECT_GT(samples, 10);
  // Within 20 ms of the clock; a busy machine may delay the device's own mixing now and then.
  EXPECT_GE(within, samples * 9 / 10) << within << " of " << samples << " within 20 ms";
  EXPECT_LE(worst, 60.0) << "position off by " << worst << " ms";
  EXPECT_GE(endedAt, 390);
  EXPECT_LT(endedAt, 1000);
  EXPECT_DOUBLE_EQ(ch->position(), 400);
  EXPECT_EQ(Mixer::playingCount(), 0);
}

// Each of the three ways a voice plays: once from an offset, repeated from 0, repeated from an offset.
struct ALCase {
  double toneMs;
  double startMs;
  int loops;
  double endMs;  // start offset to the end, times the number of plays
  friend void PrintTo(const ALCase& c, std::ostream* os) {
    *os << c.toneMs << " ms tone from " << c.startMs << " with " << c.loops << " loops";
  }
};

class OpenALPlays : public OpenALSound, public ::testing::WithParamInterface<ALCase> {};

TEST_P(OpenALPlays, StartOffsetAndRepetitions) {
  const ALCase c = GetParam();
  auto sound = std::make_shared<Sound>(SoundData::tone(c.toneMs, 44100, 440, 2));
  double started = clock.now();
  auto ch = sound->play(c.startMs, c.loops);
  ASSERT_TRUE(ch);
  EXPECT_NEAR(ch->position(), c.startMs, 20);
  bool done = false;
  double endedAt = 0;
  ch->on(events::kSoundComplete, [&](Event&) {
    done = true;
    endedAt = clock.now() - started;
  });
  // Start values beyond any real position, so the first sample replaces both.
  double lowest = 1e9, highest = 0;
  ASSERT_TRUE(turnUntil([&] { return done; }, 3000, [&] {
    if (!ch->playing()) return;
    lowest = std::min(lowest, ch->position());
    highest = std::max(highest, ch->position());
  }));
  EXPECT_GE(endedAt, c.endMs - 10);
  EXPECT_LT(endedAt, c.endMs + 500);
  // With an offset of 100 the lowest position may be 80; a repetition that began again at 0 would
  // fall below that.
  EXPECT_GE(lowest, c.startMs - 20);  // every repetition starts at the offset
  EXPECT_LE(highest, c.toneMs);
}

INSTANTIATE_TEST_SUITE_P(Table, OpenALPlays,
                         ::testing::Values(ALCase{400, 250, 0, 150}, ALCase{150, 0, 3, 600},
                                           ALCase{300, 100, 2, 600}));

TEST_F(OpenALSound, EndlessBackgroundKeepsPlayingUntilStopped) {
  auto sound = std::make_shared<Sound>(SoundData::tone(60));
  // A million repetitions of 60 ms last over sixteen hours, far beyond the test.
  auto ch = sound->play(0, 1000000);
  ASSERT_TRUE(ch);
  int done = 0;
  ch->on(events::kSoundComplete, [&](Event&) { ++done; });
  // Half a second covers about eight plays; the position must stay within one play and not add up
  // over them.
  turnUntil([] { return false; }, 500, [&] { EXPECT_LE(ch->position(), 60); });
  EXPECT_TRUE(ch->playing());
  ch->stop();
  turnUntil([] { return false; }, 100);
  EXPECT_EQ(done, 0);
}

TEST_F(OpenALSound, StoppedChannelNeverCompletes) {
  auto sound = std::make_shared<Sound>(SoundData::tone(200));
  auto ch = sound->play();
  ASSERT_TRUE(ch);
  int done = 0;
  ch->on(events::kSoundComplete, [&](Event&) { ++done; });
  turnUntil([] { return false; }, 80);
  ch->stop();
  // Read after the stop, then compared exactly 300 ms later, when the tone would have been over: a
  // stopped position is frozen.
  double at = ch->position();
  EXPECT_GT(at, 20);
  EXPECT_LT(at, 200);
  turnUntil([] { return false; }, 300);
  EXPECT_EQ(done, 0);
  EXPECT_DOUBLE_EQ(ch->position(), at);
}

TEST_F(OpenALSound, RunningOutOfSourcesGivesNullChannelsThenRecovers) {
  auto sound = std::make_shared<Sound>(SoundData::tone(2000));
  std::string logged;
  log::captureInto(&logged);
  int made = 0, refused = 0;
  // No turn runs between the calls and the tone is long, so no completion is delivered that could
  // give a source back. The conditional picks which counter to increment.
  for (int i = 0; i < 400; ++i) (sound->play() ? made : refused)++;
  log::captureInto(nullptr);
  // A refused play must leave nothing behind in the mixer's count.
  EXPECT_EQ(Mixer::playingCount(), made);
  if (refused == 0) GTEST_SKIP() << "this OpenAL gives more than 400 sources";
  EXPECT_GT(made, 0);
  EXPECT_NE(logged.find("no free AL source"), std::string::npos);
  Mixer::stopAll();
  // No turn runs after stopAll(), so the sources must be free again as soon as it returns.
  EXPECT_TRUE(sound->play());  // the sources came back
}

TEST_F(OpenALSound, MasterVolumeIsTheListenerGain) {
  auto sound = std::make_shared<Sound>(SoundData::tone(1000));
  auto ch = sound->play(0, 0, 0.5);
  ASSERT_TRUE(ch);
  Mixer::setMasterVolume(0.5);
  // 0.5 * 0.5 = 0.25 for a channel that was already playing; the one started next gets 0.8 * 0.5 =
  // 0.4.
  EXPECT_NEAR(ch->outputGain(), 0.25, 1e-6);
  auto other = sound->play(0, 0, 0.8);
  EXPECT_NEAR(other->outputGain(), 0.4, 1e-6);
  Mixer::stopAll();
  EXPECT_EQ(Mixer::playingCount(), 0);
  int done = 0;
  // Attached only after the stop, so it would catch a completion still waiting for a later turn.
  ch->on(events::kSoundComplete, [&](Event&) { ++done; });
  turnUntil([] { return false; }, 100);
  EXPECT_EQ(done, 0);
}

}  // namespace
