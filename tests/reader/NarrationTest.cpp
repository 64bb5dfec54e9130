// Narration: the player's segment ends, the automatic turns, pause and resume, and the bar's buttons.
#include "ReaderTestSupport.h"
#include "platform/sound/SoundData.h"

namespace readertest {

using moa::cSoundA;
using moa::PgroupA;

class Narration : public ReaderFixture {
 protected:
  // Opens a narrated book and runs the initial settle, which starts page 1's segment.
  PgroupA& openBook(const std::string& name, const BookSpec& spec) {
    writeBook(name, spec);
    open(record("LA", name));
    waitLoaded();
    settle();
    return group();
  }
  double position() { return group().sndPlay()->channel() ? group().sndPlay()->channel()->position() : -1; }
};

TEST_F(Narration, ThePlayerReportsOnceThatTheSegmentEndHasPassedAndPlaysOn) {
  cSoundA player;
  auto track = std::make_shared<Sound>(SoundData::tone(5000));
  player.init(track);
  std::vector<double> calls;
  player.play(
      int64_t{0}, int64_t{1000}, [&](double arg) { calls.push_back(arg); }, 7);
  advance(950);
  EXPECT_TRUE(calls.empty());
  advance(200);  // reported within one poll of the end
  EXPECT_EQ(calls, (std::vector<double>{7}));
  advance(1000);
  EXPECT_EQ(calls.size(), 1u);
  ASSERT_TRUE(player.active());
  EXPECT_GT(player.channel()->position(), 2000);
  EXPECT_FALSE(player.polling());

  // Playing again while the channel plays only changes the end, the callback and the argument.
  auto channel = player.channel();
  player.play("0", "2500", {}, 8);
  EXPECT_EQ(player.channel(), channel);
  advance(400);
  EXPECT_EQ(calls, (std::vector<double>{7, 8}));

  // Stop keeps the position; resume plays from it with the same end.
  player.play(int64_t{0}, int64_t{4000}, {}, 9);
  player.stop();
  const int64_t kept = player.now();
  EXPECT_GT(kept, 2400);
  EXPECT_FALSE(player.active());
  advance(3000);
  EXPECT_EQ(calls.size(), 2u);
  player.resume();
  EXPECT_NEAR(player.channel()->position(), static_cast<double>(kept), 1);
  advance(4000 - kept + 150);
  EXPECT_EQ(calls, (std::vector<double>{7, 8, 9}));
}

TEST_F(Narration, EndsThatNeverReport) {
  struct Case {
    const char* from;
    const char* to;
  } cases[] = {
      {"0", "0"},  // an end of 0 has no end
      {"0", ""},   // no number counts as 0
      {"0", "abc"},
      {"0", "9000"},  // beyond the end of the track
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    cSoundA player;
    player.init(std::make_shared<Sound>(SoundData::tone(3000)));
    int calls = 0;
    player.play(
        c.from, c.to, [&](double) { ++calls; }, 0);
    advance(5000);
    EXPECT_EQ(calls, 0);
    player.clear();
  }
}

TEST_F(Narration, SegmentEndsTurnThePagesAndTheTrackPlaysOn) {
  PgroupA& g = openBook("LA_1", plainBook(4, 2000));
  ASSERT_TRUE(g.sndPlay()->active());
  EXPECT_NEAR(position(), 0, 40);
  auto channel = g.sndPlay()->channel();
  for (int page = 2; page <= 4; ++page) {
    SCOPED_TRACE(page);
    advance(1900 - (page == 2 ? 0 : 500));
    EXPECT_EQ(g.curPage(), page - 1);
    advance(220);  // the segment end, then the turn's tween starts
    EXPECT_TRUE(g.animate());
    EXPECT_TRUE(g.flow());
    EXPECT_FALSE(g.barA()->active());  // the bars are off during an automatic turn
    advance(520);
    EXPECT_EQ(g.curPage(), page);
    // The same channel goes on into the new page's segment.
    EXPECT_EQ(g.sndPlay()->channel(), channel);
    EXPECT_EQ(g.sndPlay()->to(), page * 2000);
    EXPECT_GT(position(), (page - 1) * 2000.0);
  }
}

TEST_F(Narration, ASwipeOrAButtonRestartsAtTheNewSegmentsStart) {
  PgroupA& g = openBook("LA_2", plainBook(4, 2000));
  advance(700);
  swipe(-800);
  advance(520);
  ASSERT_EQ(g.curPage(), 2);
  EXPECT_NEAR(position(), 2000, 40);
  advance(700);
  tapOn(*g.barA()->btnB().get());
  advance(520);
  ASSERT_EQ(g.curPage(), 3);
  EXPECT_NEAR(position(), 4000, 40);
  tapOn(*g.barA()->btnA().get());
  advance(520);
  EXPECT_NEAR(position(), 2000, 40);
}

TEST_F(Narration, PauseAndPlayResumeWhereItStoppedAndTheSegmentEndStillTurns) {
  PgroupA& g = openBook("LA_3", plainBook(5, 2000));
  g.pass(true);
  advance(520);
  g.pass(true);
  advance(520);
  ASSERT_EQ(g.curPage(), 3);
  advance(1000);
  tapOn(*g.barA()->btnD().get());
  EXPECT_FALSE(g.sndPlay()->active());
  EXPECT_TRUE(g.barA()->btnC().get()->visible());
  EXPECT_FALSE(g.barA()->btnD().get()->visible());
  const int64_t kept = g.sndPlay()->now();
  EXPECT_NEAR(static_cast<double>(kept), 5000, 60);
  advance(5000);
  EXPECT_EQ(g.curPage(), 3);
  tapOn(*g.barA()->btnC().get());
  EXPECT_TRUE(g.barA()->btnD().get()->visible());
  EXPECT_NEAR(position(), static_cast<double>(kept), 40);
  advance(6000 - kept - 100);
  EXPECT_EQ(g.curPage(), 3);
  advance(800);
  EXPECT_EQ(g.curPage(), 4);
}

TEST_F(Narration, ASwipeWhilePausedStartsTheNewSegmentAndShowsPause) {
  PgroupA& g = openBook("LA_4", plainBook(4, 2000));
  advance(500);
  tapOn(*g.barA()->btnD().get());
  ASSERT_TRUE(g.barA()->btnC().get()->visible());
  swipe(-800);
  advance(520);
  ASSERT_EQ(g.curPage(), 2);
  EXPECT_TRUE(g.sndPlay()->active());
  EXPECT_NEAR(position(), 2000, 40);
  EXPECT_TRUE(g.barA()->btnD().get()->visible());
  EXPECT_FALSE(g.barA()->btnC().get()->visible());
}

TEST_F(Narration, APageWithoutASegmentStopsTheNarration) {
  BookSpec spec = plainBook(4, 2000);
  spec.pages[1].sounds = "";
  PgroupA& g = openBook("LA_5", spec);
  advance(800);
  g.pass(true);
  advance(520);
  ASSERT_EQ(g.curPage(), 2);
  EXPECT_FALSE(g.sndPlay()->active());
  EXPECT_TRUE(g.barA()->btnD().get()->visible());
  const int64_t kept = g.sndPlay()->now();
  // Pause then play starts the track where it last stopped, and turns no page.
  tapOn(*g.barA()->btnD().get());
  tapOn(*g.barA()->btnC().get());
  EXPECT_NEAR(position(), static_cast<double>(kept), 40);
  advance(8000);
  EXPECT_EQ(g.curPage(), 2);
}

TEST_F(Narration, AnEndOfZeroPlaysWithoutTurning) {
  BookSpec spec = plainBook(3, 2000);
  spec.pages[0].sounds = "0";
  PgroupA& g = openBook("LA_6", spec);
  EXPECT_TRUE(g.sndPlay()->active());
  EXPECT_EQ(g.sndPlay()->to(), 0);
  advance(6000);
  EXPECT_EQ(g.curPage(), 1);
}

TEST_F(Narration, ASegmentEndDuringASwipeAwayTurnsNothing) {
  PgroupA& g = openBook("LA_7", plainBook(4, 2000));
  advance(1700);
  swipe(-800);  // page 1's end comes while this turn runs
  advance(520);
  ASSERT_EQ(g.curPage(), 2);
  EXPECT_NEAR(position(), 2000, 40);
  advance(1500);
  EXPECT_EQ(g.curPage(), 2);
  EXPECT_FALSE(g.animate());
}

TEST_F(Narration, ASegmentEndDuringASnapBackTurnsForwardAtOnce) {
  PgroupA& g = openBook("LA_8", plainBook(4, 2000));
  advance(1750);
  swipe(-100);  // too short: the strip snaps back over 0.5 s, and page 1's end comes meanwhile
  ASSERT_TRUE(g.animate());
  EXPECT_EQ(g.update(), 'N');
  auto channel = g.sndPlay()->channel();
  advance(400);
  EXPECT_EQ(g.update(), 'U');  // the automatic turn took the snap back over
  advance(520);
  EXPECT_EQ(g.curPage(), 2);
  EXPECT_EQ(g.sndPlay()->channel(), channel);
}

}  // namespace readertest
