// Sounds and channels on the headless backend, driven by the virtual clock.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "platform/time/Scope.h"
#include "platform/time/Timer.h"

using namespace platform;

namespace {

// Plays a two-second tone on the headless backend and checks what its channels report while the
// virtual clock is moved by hand. A test starts a channel, attaches a completion counter, advances
// the loop by exact amounts and compares position, playing state and the Mixer's count. Time
// passes only through the loop, so ends can be checked to the millisecond. The backend and the
// master volume are shared by all tests, so each test opens the one and resets the other, before
// and after it runs.
class HeadlessSound : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sound::initialise(sound::Backend::Headless), sound::Backend::Headless);
    Mixer::setMasterVolume(1.0);
  }
  void TearDown() override {
    // The master volume test ends at 0; without this reset that silence would carry over past it.
    Mixer::setMasterVolume(1.0);
    sound::shutdown();
  }

  // Counts the completions of a channel.
  static std::shared_ptr<int> countCompletions(const std::shared_ptr<SoundChannel>& ch) {
    // Owned by the handler as well as the test, so an event that comes after the test lets go of
    // its pointer still finds the counter.
    auto n = std::make_shared<int>(0);
    ch->on(events::kSoundComplete, [n](Event&) { ++*n; });
    return n;
  }

  // Must stand before the loop, which is built from it: members are constructed in this order and
  // destroyed in reverse.
  VirtualClock clock;
  Loop loop{clock};
  std::shared_ptr<Sound> twoSeconds = std::make_shared<Sound>(SoundData::tone(2000, 22050));
};

TEST_F(HeadlessSound, PositionFollowsTheClockAndCompletesOnceAtTheEnd) {
  ASSERT_DOUBLE_EQ(twoSeconds->length(), 2000);
  auto ch = twoSeconds->play();
  ASSERT_TRUE(ch);
  auto done = countCompletions(ch);
  EXPECT_DOUBLE_EQ(ch->position(), 0);
  EXPECT_TRUE(ch->playing());
  EXPECT_EQ(Mixer::playingCount(), 1);
  loop.advance(500);
  EXPECT_NEAR(ch->position(), 500, 1e-6);
  loop.advance(1234);
  EXPECT_NEAR(ch->position(), 1734, 1e-6);
  // 500 + 1234 + 265 = 1999, one millisecond before the end; the single millisecond that follows
  // must bring the completion.
  loop.advance(265);
  EXPECT_EQ(*done, 0);
  loop.advance(1);
  EXPECT_EQ(*done, 1);
  EXPECT_TRUE(ch->completed());
  EXPECT_FALSE(ch->playing());
  EXPECT_DOUBLE_EQ(ch->position(), 2000);  // an ended channel gives its end position
  EXPECT_EQ(Mixer::playingCount(), 0);
  loop.advance(5000);
  EXPECT_EQ(*done, 1);
}

// Start offset and repetitions: every repetition starts again at the start offset.
struct LoopCase {
  double startMs;
  // Repetitions after the first play, so 0 plays once.
  int loops;
  double totalMs;     // when the completion comes
  double probeAt;     // a time before the end
  double probeValue;  // the position then
  // GoogleTest finds this by the argument's type and prints the case in its messages.
  friend void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << "start " << c.startMs << " loops " << c.loops << " ends at " << c.totalMs;
  }
};

// Takes WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test
// base.
class HeadlessLoops : public HeadlessSound, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(HeadlessLoops, CompletesAfterAllRepetitions) {
  const LoopCase c = GetParam();
  auto ch = twoSeconds->play(c.startMs, c.loops);
  ASSERT_TRUE(ch);
  auto done = countCompletions(ch);
  EXPECT_NEAR(ch->position(), c.startMs, 1e-6);
  loop.advance(c.probeAt);
  EXPECT_NEAR(ch->position(), c.probeValue, 1e-6);
  // Stops one millisecond before the end; in the last table row 1250 + (2000 - 1250 - 1) = 1999. A
  // row must therefore probe at least 1 ms before its end.
  loop.advance(c.totalMs - c.probeAt - 1);
  EXPECT_EQ(*done, 0) << "completed early";
  EXPECT_TRUE(ch->playing());
  loop.advance(1);
  EXPECT_EQ(*done, 1);
  loop.advance(10000);
  EXPECT_EQ(*done, 1);
}

// Last row: each pass lasts 2000 - 1500 = 500 ms and there are four. At 1250 two passes are over
// and the third is 250 ms old, which gives 1500 + 250 = 1750.
INSTANTIATE_TEST_SUITE_P(Table, HeadlessLoops,
                         ::testing::Values(LoopCase{0, 0, 2000, 700, 700},        // once
                                           LoopCase{500, 0, 1500, 1000, 1500},    // from 500 ms
                                           LoopCase{0, 2, 6000, 4500, 500},       // three times
                                           LoopCase{500, 1, 3000, 1700, 700},     // twice from 500 ms
                                           LoopCase{1500, 3, 2000, 1250, 1750}));  // four times 500 ms

TEST_F(HeadlessSound, StartAtOrPastTheEndCompletesOnALaterTurn) {
  // 5000 lies past the 2000 ms of data, yet the caller gets a channel and not null, so it can
  // still attach a handler.
  auto ch = twoSeconds->play(5000);
  ASSERT_TRUE(ch);
  auto done = countCompletions(ch);
  EXPECT_EQ(*done, 0);  // never inside play()
  loop.runTurn();
  EXPECT_EQ(*done, 1);
}

TEST_F(HeadlessSound, StoppedChannelNeverCompletesAndKeepsItsPosition) {
  auto ch = twoSeconds->play(0, 3);
  auto done = countCompletions(ch);
  // One whole play of 2000 ms and 300 ms of the second, hence the position 300 below.
  loop.advance(2300);
  ch->stop();
  EXPECT_FALSE(ch->playing());
  EXPECT_FALSE(ch->completed());
  EXPECT_NEAR(ch->position(), 300, 1e-6);
  EXPECT_EQ(Mixer::playingCount(), 0);
  loop.advance(10000);
  EXPECT_EQ(*done, 0);
  EXPECT_NEAR(ch->position(), 300, 1e-6);
  ch->stop();  // again: nothing
  ch->setVolume(0.5);
  EXPECT_DOUBLE_EQ(ch->volume(), 0.5);
}

TEST_F(HeadlessSound, StopInTheTurnOfTheEndDropsTheCompletion) {
  auto ch = twoSeconds->play();
  auto done = countCompletions(ch);
  // Due at the same time as the channel's end, started after it: runs after the end was noticed but
  // before the completion is delivered.
  auto t = std::make_shared<Timer>(2000, 1);
  t->on(events::kTimer, [](Event&) { Mixer::stopAll(); });
  t->start();
  // Runs well past 2000 so a completion that was only late would show. Reaching the end is not
  // enough for completed(): a stop before delivery leaves it false.
  loop.advance(3000);
  EXPECT_EQ(*done, 0);
  EXPECT_FALSE(ch->completed());
}

TEST_F(HeadlessSound, MasterVolumeScalesEveryChannelNowAndLater) {
  auto a = twoSeconds->play(0, 0, 0.5);
  ASSERT_TRUE(a);
  EXPECT_DOUBLE_EQ(a->outputGain(), 0.5);
  std::vector<double> heard;
  // The listener writes to a local vector by reference, so it has to be removed before the test
  // returns.
  auto id = Mixer::addMasterVolumeListener([&](double v) { heard.push_back(v); });
  Mixer::setMasterVolume(0.4);
  EXPECT_DOUBLE_EQ(Mixer::masterVolume(), 0.4);
  // The output gain is the channel's own volume times the master: 0.5 * 0.4 = 0.2.
  EXPECT_DOUBLE_EQ(a->outputGain(), 0.2);
  auto b = twoSeconds->play(0, 0, 1.0);
  EXPECT_DOUBLE_EQ(b->outputGain(), 0.4);
  a->setVolume(1.0);
  EXPECT_DOUBLE_EQ(a->outputGain(), 0.4);
  Mixer::setMasterVolume(0.4);  // unchanged: no notice
  Mixer::setMasterVolume(7);    // clamped
  EXPECT_DOUBLE_EQ(Mixer::masterVolume(), 1.0);
  EXPECT_DOUBLE_EQ(b->outputGain(), 1.0);
  Mixer::removeMasterVolumeListener(id);
  Mixer::setMasterVolume(0);
  // Two notices for four calls: the repeated 0.4 is silent, 7 is reported as the clamped 1.0, and
  // 0 comes after the removal.
  EXPECT_EQ(heard, (std::vector<double>{0.4, 1.0}));
  EXPECT_DOUBLE_EQ(a->outputGain(), 0.0);
}

TEST_F(HeadlessSound, SeveralChannelsOfOneSoundRunApart) {
  auto first = twoSeconds->play();
  loop.advance(500);
  // Starts at 500, so it runs 500 ms behind the first: the positions are 1200 and 700 at t = 1200,
  // and the ends fall at 2000 and 2500.
  auto second = twoSeconds->play();
  auto doneFirst = countCompletions(first);
  auto doneSecond = countCompletions(second);
  EXPECT_EQ(Mixer::playingCount(), 2);
  loop.advance(700);
  EXPECT_NEAR(first->position(), 1200, 1e-6);
  EXPECT_NEAR(second->position(), 700, 1e-6);
  loop.advance(800);  // t = 2000
  EXPECT_EQ(*doneFirst, 1);
  EXPECT_EQ(*doneSecond, 0);
  EXPECT_EQ(Mixer::playingCount(), 1);
  loop.advance(500);
  EXPECT_EQ(*doneSecond, 1);
  EXPECT_EQ(Mixer::playingCount(), 0);
}

TEST_F(HeadlessSound, StopAllStopsEveryChannelAndNoCompletionFollows) {
  std::vector<std::shared_ptr<SoundChannel>> channels;
  int done = 0;
  for (int i = 0; i < 3; ++i) {
    channels.push_back(twoSeconds->play(i * 100.0));
    channels.back()->on(events::kSoundComplete, [&](Event&) { ++done; });
  }
  twoSeconds->play();  // nobody holds this one
  EXPECT_EQ(Mixer::playingCount(), 4);
  loop.advance(1000);
  Mixer::stopAll();
  EXPECT_EQ(Mixer::playingCount(), 0);
  for (auto& c : channels) EXPECT_FALSE(c->playing());
  loop.advance(5000);
  EXPECT_EQ(done, 0);
  // Playing goes on normally afterwards.
  auto again = twoSeconds->play();
  auto n = countCompletions(again);
  loop.advance(2000);
  EXPECT_EQ(*n, 1);
}

TEST_F(HeadlessSound, UnheldChannelPlaysToItsEnd) {
  // Watches the channel's lifetime without prolonging it: it must stay alive while playing though
  // the test holds no pointer, and be released after its completion.
  std::weak_ptr<SoundChannel> weak;
  int done = 0;
  {
    auto ch = twoSeconds->play();
    ch->on(events::kSoundComplete, [&](Event&) { ++done; });
    weak = ch;
  }
  loop.advance(1000);
  ASSERT_FALSE(weak.expired());
  loop.advance(1000);
  EXPECT_EQ(done, 1);
  loop.advance(100);
  EXPECT_TRUE(weak.expired());
}

TEST_F(HeadlessSound, ClosingTheScopeStopsItsChannelsWithoutCompletion) {
  int done = 0;
  std::weak_ptr<SoundChannel> weak;
  auto outside = twoSeconds->play();
  {
    Scope scope;
    // With one repetition it would end at 4000. The test runs on to 6000, so a completion that
    // survived the close would be counted.
    auto ch = scope.own(twoSeconds->play(0, 1));
    ch->on(events::kSoundComplete, [&](Event&) { ++done; });
    weak = ch;
    loop.advance(1000);
    scope.close();
    EXPECT_FALSE(ch->playing());
  }
  EXPECT_EQ(Mixer::playingCount(), 1);  // the channel outside the scope plays on
  loop.advance(5000);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(outside->completed());
}

TEST_F(HeadlessSound, CompletionHandlerMayPlayAndStopOtherChannels) {
  // Six plays last 12000 ms, so at 300 only the handler can have ended it.
  auto other = twoSeconds->play(0, 5);
  std::shared_ptr<SoundChannel> next;
  // The test keeps no pointer to this Sound; its channel must still reach the end.
  auto first = std::make_shared<Sound>(SoundData::tone(300))->play();
  first->on(events::kSoundComplete, [&](Event&) {
    other->stop();
    next = twoSeconds->play();
  });
  loop.advance(300);
  ASSERT_TRUE(next);
  EXPECT_FALSE(other->playing());
  auto n = countCompletions(next);
  loop.advance(2000);
  EXPECT_EQ(*n, 1);
}

TEST_F(HeadlessSound, EndsWithTheLoopThatPlaysIt) {
  std::shared_ptr<SoundChannel> ch;
  {
    VirtualClock inner;
    Loop nested(inner);
    // play() names no loop: the channel belongs to the nested one, the latest made, and stops when
    // that is destroyed at the end of the block.
    ch = twoSeconds->play();
    EXPECT_EQ(Mixer::playingCount(), 1);
  }
  EXPECT_FALSE(ch->playing());
  EXPECT_EQ(Mixer::playingCount(), 0);
}

TEST_F(HeadlessSound, SoundWithoutDataGivesNoChannelAndLogs) {
  std::string logged;
  log::captureInto(&logged);
  Sound empty;
  EXPECT_EQ(empty.play(), nullptr);
  EXPECT_EQ(SoundChannel::start(nullptr), nullptr);
  // Ends the capture while the string still exists.
  log::captureInto(nullptr);
  EXPECT_NE(logged.find("cannot play"), std::string::npos) << logged;
  EXPECT_EQ(Mixer::playingCount(), 0);
}

TEST_F(HeadlessSound, ArgumentsAreClamped) {
  // Each argument is out of range: the start -50 and the loops -3 become 0, and the volume 4.0
  // becomes 1.0.
  auto ch = twoSeconds->play(-50, -3, 4.0);
  ASSERT_TRUE(ch);
  EXPECT_DOUBLE_EQ(ch->startPosition(), 0);
  EXPECT_EQ(ch->loops(), 0);
  EXPECT_DOUBLE_EQ(ch->volume(), 1.0);
  ch->setVolume(-1);
  EXPECT_DOUBLE_EQ(ch->volume(), 0.0);
}

}  // namespace
