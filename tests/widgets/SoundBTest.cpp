// The one-shot sound: its completion callback on the virtual clock, and none after a stop.
#include "AG/cSoundB.h"
#include "WidgetFixture.h"
#include "platform/sound/SoundChannel.h"

namespace moa::test {
namespace {

// Plays a one second tone and checks when its completion callback runs and with which number. Each
// play starts its own playback, snd gives the latest one, and callback and number are shared by
// all playbacks of the object. Ends are noted by record while the virtual clock is advanced.
class OneShot : public WidgetTest {
 protected:
  cSound second = std::make_shared<platform::Sound>(platform::SoundData::tone(1000));
  std::vector<int> ends;
  cSoundB::Callback record() {
    return [this](int arg) { ends.push_back(arg); };
  }
};

TEST_F(OneShot, CallsBackWithItsNumberAtTheSoundsEnd) {
  cSoundB s(second);
  s.init();
  s.play(record(), 1);
  ASSERT_TRUE(s.snd());
  EXPECT_EQ(platform::Mixer::playingCount(), 1);
  // 999 and then 2 ms step over the end at 1000 without relying on the exact tick.
  loop.advance(999);
  EXPECT_TRUE(ends.empty());
  loop.advance(2);
  EXPECT_EQ(ends, std::vector<int>{1});
  loop.advance(3000);
  EXPECT_EQ(ends, std::vector<int>{1}) << "once";
}

TEST_F(OneShot, PlayWithoutACallbackKeepsTheFirstAndReplacesTheNumber) {
  cSoundB s(second);
  s.play(record(), 1);
  loop.advance(300);
  // The number falls back to 0 and is read when a sound ends, so the playback started with 1 also
  // reports 0. The ends fall at 1000 and 1300, both before 1301.
  s.play();
  EXPECT_EQ(platform::Mixer::playingCount(), 2) << "played twice, sounds twice";
  loop.advance(1001);
  EXPECT_EQ(ends, (std::vector<int>{0, 0})) << "the kept callback, with the kept number, for each end";
}

TEST_F(OneShot, StopStopsOnlyTheLastPlaybackAndNothingStoppedCallsBack) {
  cSoundB s(second);
  s.play(record(), 7);
  // Taken now because the next play replaces what snd returns.
  auto first = s.snd();
  loop.advance(300);
  s.play(record(), 7);
  auto last = s.snd();
  s.stop();
  EXPECT_FALSE(last->playing());
  EXPECT_TRUE(first->playing());
  loop.advance(2000);
  EXPECT_EQ(ends, std::vector<int>{7}) << "only the first playback ended by itself";
}

TEST_F(OneShot, ClearBeforeTheEndMeansNoCallback) {
  cSoundB s(second);
  s.play(record(), 2);
  loop.advance(500);
  s.clear();
  loop.advance(2000);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(platform::Mixer::playingCount(), 0);
}

TEST_F(OneShot, StopOrClearBeforeAnyPlayDoNothingAndANullSoundPlaysNothing) {
  cSoundB s(second);
  s.stop();
  s.clear();
  EXPECT_FALSE(s.snd());
  cSoundB none(nullptr);
  none.play(record(), 3);
  none.stop();
  loop.advance(2000);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(platform::Mixer::playingCount(), 0);
}

TEST_F(OneShot, DestroyedWhilePlayingCallsNothing) {
  auto s = std::make_unique<cSoundB>(second);
  s->play(record(), 4);
  s.reset();
  loop.advance(2000);
  EXPECT_TRUE(ends.empty());
}

TEST_F(OneShot, CallbackMayPlayAgain) {
  cSoundB s(second);
  int left = 2;
  s.play([&](int) {
    // Runs inside the callback and reuses it: the ends at 1000 and 2000 take left from 2 to 0.
    if (--left > 0) s.play();
  });
  loop.advance(2500);
  EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace moa::test
