// The number crossword, hosted from the packaged asset tree as the arithmetic hub hosts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostedModule.h"
#include "content/activities/MATH2_06/Clips.h"
#include "content/activities/MATH2_06/EndClip_MATH206.h"
#include "content/activities/MATH2_06/FrolixClip_MATH206.h"
#include "content/activities/MATH2_06/GameClip_MATH206.h"
#include "content/activities/MATH2_06/MATH2_06.h"
#include "content/activities/MATH2_06/mc_timebar_144.h"
#include "platform/clip/Library.h"

using namespace contenttest;
using moa::activities::crossword::EndClip_MATH206;
using moa::activities::crossword::FrolixClip_MATH206;
using moa::activities::crossword::GameClip_MATH206;
using moa::activities::crossword::MATH2_06;
using moa::activities::crossword::mc_timebar_144;

namespace {

// Lies under the build directory, since kAssets starts at MOA_BINARY_DIR, so it exists only once
// the assets have been packaged. The tests that load it directly skip themselves when it is
// absent.
const std::string kLibrary = kAssets + "/modules/STUDY/MATH2/MATH2_06/MATH2_06.json";

// Plays the whole module through pointer events and frame turns. A test calls open() to stand at
// the loading stage, or toGame() to stand at a question that takes digits, then uses answer() or
// solve() to move on. Both can be called again within one test to host a fresh module.
class CrosswordTest : public HostedModuleTest {
 protected:
  // Returns void because gtest's ASSERT macros need a void function. The casts check that the
  // library built the module's own classes and not plain clips.
  void open() {
    root = host<MATH2_06>("STUDY/MATH2/MATH2_06", "", true);
    ASSERT_TRUE(root);
    ctrl = dynamic_cast<FrolixClip_MATH206*>(root->mClip().get());
    ASSERT_TRUE(ctrl);
    game = dynamic_cast<GameClip_MATH206*>(root->getChildByName("mcSceneGame").get());
    end = dynamic_cast<EndClip_MATH206*>(root->getChildByName("mcSceneEnding").get());
    ASSERT_TRUE(game && end);
  }
  // Runs frames until `done` holds (at most `limit` frames).
  template <class F>
  bool until(F done, int limit = 2000) {
    // Tests the condition before each frame, so no frame runs when it already holds. The condition
    // is evaluated once more for the result, so it must not change anything. At the 30 ticks a
    // second the time bar counts, 2000 frames are about 66 seconds of play.
    for (int i = 0; i < limit && !done(); ++i) frames(1);
    return done();
  }
  // Live tiles alone are not enough: it also waits until no tween runs on mcQuestion, so that a
  // test starts from a board at rest.
  void toGame() {
    open();
    ASSERT_TRUE(until([&] { return game->tilesLive(); })) << "the game never started";
    ASSERT_TRUE(
        until([&] { return !platform::tween::isTweening(game->getChildByName("mcQuestion").get()); }));
  }
  // Dereferences the lookup at once, so the name must exist in the game clip.
  DisplayObject& child(const std::string& name) { return *game->getChildByName(name); }
  // Runs no frame between press and release, so the whole drag happens at one moment of virtual
  // time and the time bar does not move on.
  void drag(Point from, Point to) {
    pointer.press(from.x, from.y);
    pointer.move((from.x + to.x) / 2, (from.y + to.y) / 2);
    pointer.move(to.x, to.y);
    pointer.release(to.x, to.y);
  }
  // Both centres are measured just before the press, so the drag follows the tile and the box to
  // wherever they stand now.
  void dragDigit(int digit, int box) {
    drag(middle(child("mcBottomNum" + std::to_string(digit))), middle(child("mcBox" + std::to_string(box))));
  }
  // Fills the open boxes of the current question with `answer`.
  void answer(const std::string& digits) {
    // The list gives the box for each digit position. A box not on frame 1 already shows a digit
    // of an earlier answer and is skipped, yet its character still counts: for "300" with the 3
    // already fixed, just the two zeros are dragged. The string therefore needs three characters
    // even when one box is open.
    const auto boxes = GameClip_MATH206::boxIdArr[game->questionId];
    for (int i = 0; i < 3; ++i) {
      auto b = std::dynamic_pointer_cast<Clip>(game->getChildByName("mcBox" + std::to_string(boxes[i])));
      if (b->currentFrame() == 1) dragDigit(digits[i] - '0', boxes[i]);
    }
  }
  // Placed digits bear the same name as the clip they are copied from, so the count includes that
  // template. An empty board finds one and returns 0.
  int placed() const {
    int n = 0;
    for (int i = 0; i < game->numChildren(); ++i) n += game->getChildAt(i)->name() == "mcFixNum";
    return n - 1;  // the template
  }
  int frameOf(const std::string& name) {
    return std::dynamic_pointer_cast<Clip>(game->getChildByName(name))->currentFrame();
  }
  // Answers right and waits for the next question (or the end).
  void solve() {
    // The number is kept before answering, because the wait ends when questionId differs from it.
    // The last answer has no next question, so the END state ends the wait too, and the tween of
    // mcQuestion is then not waited for.
    const int q = game->questionId;
    answer(std::to_string(GameClip_MATH206::answerArr[q]));
    ASSERT_EQ(game->GetState(), "GOOD");
    ASSERT_TRUE(until([&] { return game->questionId != q || game->GetState() == "END"; }));
    if (game->GetState() != "END") {
      ASSERT_TRUE(
          until([&] { return !platform::tween::isTweening(game->getChildByName("mcQuestion").get()); }));
    }
  }

  std::shared_ptr<MATH2_06> root;
  // These three point into the tree under root and own nothing. Each open() sets them anew, so a
  // pointer copied from them must not be used after another open().
  FrolixClip_MATH206* ctrl = nullptr;
  GameClip_MATH206* game = nullptr;
  EndClip_MATH206* end = nullptr;
};

// Checks the lists twice: as completed at the first start, and after later list calls followed by
// a second start.
TEST_F(CrosswordTest, TheNamesAreCompletedByListAndRequestedInOrder) {
  open();
  EXPECT_EQ(ctrl->arrImgUrl(), (std::vector<std::string>{"MATH2_06_BG0.PNG", "MATH2_06_BG1.PNG"}));
  EXPECT_EQ(ctrl->arrSndUrl(), (std::vector<std::string>{"BGM_FROLIX.MP3", "MATH2_06_NARR0.MP3",
                                                         "MATH2_06_NARR1.MP3", "MATH2_06_NARR2.MP3"}));
  ASSERT_TRUE(until([&] { return game->visible(); }));
  EXPECT_EQ(ctrl->soundLoader().currentName(), "MATH2_06_NARR0.MP3");
  EXPECT_TRUE(ctrl->soundLoader().IsPlayingBackground());
  // Both pictures arrived in their holders.
  EXPECT_EQ(std::dynamic_pointer_cast<Container>(root->getChildByName("mcBgContainer"))->numChildren(), 1);
  EXPECT_EQ(std::dynamic_pointer_cast<Container>(game->getChildByName("mcPopBgContainer"))->numChildren(), 1);

  // A second list call leaves the first in force: a new start walks the first lists again.
  ctrl->setImgList({"Y"});
  ctrl->setCommonSndList({"Z"});
  ctrl->setSndList({"X"});
  ctrl->contentsStart("MATH2_06");
  EXPECT_EQ(ctrl->arrImgUrl().size(), 2u);
  EXPECT_EQ(ctrl->arrSndUrl().size(), 4u);
  // Each search text fits the way its list is completed: pictures and narrations get the module
  // name and an underscore in front, so "Y" would show up as "_Y.", while the common sound gets no
  // such prefix and "Z" would show up as "Z.".
  for (const auto* urls : {&ctrl->arrImgUrl(), &ctrl->arrSndUrl()}) {
    for (const std::string& url : *urls) {
      for (const char* later : {"_Y.", "Z.", "_X."}) EXPECT_EQ(url.find(later), std::string::npos) << url;
    }
  }
}

// Each case hosts a new module, so nothing placed in one case reaches the next.
TEST_F(CrosswordTest, AnswersAreJudgedOnTheOpenBoxesOnly) {
  struct Case {
    std::vector<std::string> before;  // right answers first
    std::string given;
    bool right;
  };
  // Only the length of the first list is used, since solve() takes its answers from answerArr; the
  // strings are there for the reader. In the last two cases the first box is the open one, so
  // "100" and "200" differ just in the digit that is dragged.
  const std::vector<Case> cases = {
      {{}, "230", true},
      {{}, "231", false},
      {{}, "320", false},
      {{"230"}, "300", true},  // box 1 already shows the 3
      {{"230"}, "307", false},
      {{"230", "300", "910", "360", "600", "740", "480", "800"}, "100", true},  // one digit only
      {{"230", "300", "910", "360", "600", "740", "480", "800"}, "200", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given + " after " + std::to_string(c.before.size()));
    toGame();
    // Each solve() leaves its three boxes fixed, which is what makes later questions start with
    // some boxes already filled.
    for (std::size_t i = 0; i < c.before.size(); ++i) solve();
    const int q = game->questionId;
    answer(c.given);
    if (c.right) {
      EXPECT_EQ(game->GetState(), "GOOD");
      EXPECT_FALSE(game->tilesLive());
      ASSERT_TRUE(until([&] { return game->questionId == q + 1; }));
    } else {
      EXPECT_EQ(game->GetState(), "BAD");
      // After a wrong answer the tiles stay dead until the feedback is over. Then the same
      // question is open again with the placed digits gone.
      ASSERT_TRUE(until([&] { return ctrl->soundLoader().currentName() == "MATH2_06_NARR1.MP3"; }));
      EXPECT_FALSE(game->tilesLive());
      ASSERT_TRUE(until([&] { return game->tilesLive(); }));
      EXPECT_EQ(game->questionId, q);
      EXPECT_EQ(placed(), 0);
      for (int b : GameClip_MATH206::boxIdArr[q]) {
        // Crossing digits of earlier answers stay fixed.
        bool earlier = false;
        // A box shared with an earlier answer must keep frame 2. After "230", the wrong "307"
        // leaves box 1 on frame 2, because it belongs to both questions, while the other two boxes
        // return to frame 1.
        for (std::size_t i = 0; i < c.before.size(); ++i)
          for (int e : GameClip_MATH206::boxIdArr[i]) earlier |= e == b;
        EXPECT_EQ(frameOf("mcBox" + std::to_string(b)), earlier ? 2 : 1) << b;
      }
    }
  }
}

// Works on question 1, whose boxes are 0, 1 and 6. Digits can be taken out and moved as long as
// one of the three is empty, since filling the last one triggers the judgement.
TEST_F(CrosswordTest, APlacedDigitCanBeTakenOutAndABoxRefilled) {
  toGame();
  dragDigit(7, 0);
  EXPECT_EQ(placed(), 1);
  EXPECT_TRUE(game->duplicateMcArr[0]);
  // Digits start at 0 and frames at 1, so a 7 is shown by frame 8.
  EXPECT_EQ(game->duplicateMcArr[0]->currentFrame(), 8);
  // Taken out and dropped outside every box: it vanishes and leaves the box empty.
  drag(middle(*game->duplicateMcArr[0]), {1800, 1000});
  EXPECT_EQ(placed(), 0);
  EXPECT_FALSE(game->duplicateMcArr[0]);
  // A box of another answer takes nothing; the same digit may be used twice.
  dragDigit(3, 7);
  EXPECT_EQ(placed(), 0);
  dragDigit(2, 0);
  dragDigit(2, 1);
  EXPECT_EQ(placed(), 2);
  // Refilled: the 2 in box 1 moved to box 6, then a 3 into box 1.
  drag(middle(*game->duplicateMcArr[1]), middle(child("mcBox6")));
  EXPECT_FALSE(game->duplicateMcArr[1]);
  // The array is indexed by the position in the answer and not by the box number: box 6 holds the
  // third digit of question 1, hence index 2.
  EXPECT_TRUE(game->duplicateMcArr[2]);
  EXPECT_TRUE(game->tilesLive());
  dragDigit(3, 1);
  EXPECT_EQ(game->GetState(), "BAD");  // 2, 3, 2 is full and wrong
}

TEST_F(CrosswordTest, ADragEndsOnAPointerCancel) {
  toGame();
  const Point from = middle(child("mcBottomNum5"));
  pointer.press(from.x, from.y);
  EXPECT_TRUE(game->dragging());
  EXPECT_FALSE(child("mcBottomNum5").visible());
  const Point to = middle(child("mcBox0"));
  pointer.move(to.x, to.y);
  // Cancelled above a box of the current answer, the drag must still clean up after itself: the
  // tile hidden by the press comes back and mcMoveNum is hidden. Whether the digit lands in the
  // box is not checked here.
  pointer.cancel();
  EXPECT_FALSE(game->dragging());
  EXPECT_TRUE(child("mcBottomNum5").visible());
  EXPECT_FALSE(child("mcMoveNum").visible());
}

TEST_F(CrosswordTest, TheRevealStepsUncoverThePiecesAndTheEndingFollows) {
  toGame();
  struct Step {
    int afterQuestion;
    int shown;
    std::vector<int> hiddenBoxes;
  };
  // The totals are cumulative and done carries over between the steps, so the loop solves 3, then
  // 2, then 5 questions. The checks run as soon as solve() returns, so a reveal has to be complete
  // by the time the next question is set.
  const std::vector<Step> steps = {
      {3, 3, {0, 1, 2, 3, 4, 5, 6}},
      {5, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15}},
      {10, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}}};
  int done = 0;
  for (const auto& s : steps) {
    while (done < s.afterQuestion) {
      solve();
      ++done;
    }
    SCOPED_TRACE(s.afterQuestion);
    EXPECT_EQ(game->mcPuzzleNumShowId, s.shown);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(frameOf("mcPuzzleNum" + std::to_string(i)), i < s.shown ? 2 : 1) << i;
    // Goes over all 22 boxes, so a box uncovered too early fails just as one left standing does.
    for (int b = 0; b < 22; ++b) {
      const bool hidden = std::find(s.hiddenBoxes.begin(), s.hiddenBoxes.end(), b) != s.hiddenBoxes.end();
      EXPECT_EQ(child("mcBox" + std::to_string(b)).visible(), !hidden) << b;
    }
  }
  ASSERT_TRUE(until([&] { return end->visible(); }));
  EXPECT_FALSE(game->visible());
  // The end popup opens only after the ending narration, which starts at frame 72.
  ASSERT_TRUE(until([&] { return ctrl->soundLoader().currentName() == "MATH2_06_NARR2.MP3"; }));
  EXPECT_EQ(end->currentFrame(), EndClip_MATH206::kLastFrame);
  EXPECT_FALSE(end->getChildByName("mcEndPop")->visible());
  ASSERT_TRUE(until([&] { return end->getChildByName("mcEndPop")->visible(); }));
  // Replay: every box open, every piece covered, a full bar, question 1 after the intro narration.
  tap(*end->getChildByName("btnReGame"));
  EXPECT_FALSE(end->visible());
  EXPECT_TRUE(game->visible());
  EXPECT_EQ(ctrl->sndLoadCount, 1);
  for (int b = 0; b < 22; ++b) {
    EXPECT_EQ(frameOf("mcBox" + std::to_string(b)), 1);
    EXPECT_TRUE(child("mcBox" + std::to_string(b)).visible());
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(frameOf("mcPuzzleNum" + std::to_string(i)), 1);
  EXPECT_EQ(game->timeBar()->frameCheck, 0);
  EXPECT_EQ(child("_mg").alpha(), 0);  // stays faded
  ASSERT_TRUE(until([&] { return game->tilesLive(); }));
  EXPECT_EQ(game->questionId, 0);
  // One digit off the right 230: the second game must judge and play its feedback as the first
  // did.
  answer("231");
  ASSERT_TRUE(until([&] { return ctrl->soundLoader().currentName() == "MATH2_06_NARR1.MP3"; }));
}

TEST_F(CrosswordTest, PauseHoldsTheGameAndASecondPauseIsIgnored) {
  toGame();
  const int before = game->timeBar()->frameCheck;
  tap(child("btnGamePause"));
  EXPECT_EQ(game->GetState(), "GAME_PAUSE");
  EXPECT_TRUE(child("popGamePause").visible());
  frames(60);
  EXPECT_EQ(game->timeBar()->frameCheck, before);
  tap(child("btnGamePause"));  // covered: ignored, the state before stays remembered
  // Still the state from before the first pause. Had the second tap been accepted, GAME_PAUSE
  // would have been remembered here, and a resume would lead back into the pause.
  EXPECT_EQ(game->prevState, "");
  tap(child("btnGameOut"));  // covered too
  EXPECT_EQ(game->GetState(), "GAME_PAUSE");
  EXPECT_TRUE(hub->loads.empty());
  // The board under the popup takes no digit.
  const Point tile = middle(child("mcBottomNum1"));
  pointer.press(tile.x, tile.y);
  EXPECT_FALSE(game->dragging());
  pointer.release(tile.x, tile.y);
  auto pop = std::dynamic_pointer_cast<Container>(game->getChildByName("popGamePause"));
  tap(*pop->getChildByName("btnGameResume"));
  EXPECT_FALSE(child("popGamePause").visible());
  frames(30);
  // One tick for each frame after the resume: the 60 paused frames are neither counted nor made up
  // for.
  EXPECT_EQ(game->timeBar()->frameCheck, before + 30);
  answer("230");
  EXPECT_EQ(game->GetState(), "GOOD");
}

TEST_F(CrosswordTest, APauseHoldsANarrationOrAFeedbackWhereItStands) {
  // During the intro narration: it halts, plays on from there, and question 1 comes only at its end.
  open();
  ASSERT_TRUE(until([&] { return ctrl->soundLoader().currentName() == "MATH2_06_NARR0.MP3"; }));
  frames(15);
  tap(child("btnGamePause"));
  ASSERT_TRUE(ctrl->soundLoader().narrationChannel());
  // Read while paused, after 15 frames of play. A narration that started over on resume would
  // begin again at zero and fall below this mark.
  const double at = ctrl->soundLoader().narrationChannel()->position();
  frames(200);
  EXPECT_FALSE(game->tilesLive());
  auto pop = std::dynamic_pointer_cast<Container>(game->getChildByName("popGamePause"));
  tap(*pop->getChildByName("btnGameResume"));
  // Allows the channel five frames to come back. Some playing time may pass meanwhile, so the
  // position below is compared with "at least" rather than "equal".
  ASSERT_TRUE(until([&] { return ctrl->soundLoader().narrationChannel() != nullptr; }, 5));
  EXPECT_GE(ctrl->soundLoader().narrationChannel()->position(), at);
  EXPECT_FALSE(game->tilesLive());
  ASSERT_TRUE(until([&] { return game->tilesLive(); }));
  ASSERT_TRUE(until([&] { return !platform::tween::isTweening(game->getChildByName("mcQuestion").get()); }));

  // During the "good" effect: resuming completes the right answer.
  answer("230");
  frames(10);
  tap(child("btnGamePause"));
  // The pause remembers the state it interrupts. GetState() is GOOD again right after the resume,
  // and the move to question 2 happens from there.
  EXPECT_EQ(game->prevState, "GOOD");
  frames(300);
  EXPECT_EQ(game->questionId, 0);
  tap(*pop->getChildByName("btnGameResume"));
  EXPECT_EQ(game->GetState(), "GOOD");
  ASSERT_TRUE(until([&] { return game->questionId == 1; }));
  EXPECT_EQ(frameOf("mcBox0"), 2);

  // With no narration playing, a pause and a resume start none.
  tap(child("btnGamePause"));
  tap(*pop->getChildByName("btnGameResume"));
  frames(5);
  EXPECT_EQ(ctrl->soundLoader().currentName(), "");
}

TEST_F(CrosswordTest, ReplayDuringTheEndingNarrationStartsANewGame) {
  toGame();
  for (int q = 0; q < 10; ++q) solve();
  ASSERT_TRUE(until([&] { return ctrl->soundLoader().currentName() == "MATH2_06_NARR2.MP3"; }));
  tap(*end->getChildByName("btnReGame"));
  ASSERT_TRUE(until([&] { return ctrl->soundLoader().currentName() == "MATH2_06_NARR0.MP3"; }, 5));
  // At 30 frames a second this is 20 seconds, time for a late completion of the cut narration to
  // show itself by opening the popup over the new game.
  frames(600);
  EXPECT_FALSE(end->getChildByName("mcEndPop")->visible());  // the cut narration opens nothing
  EXPECT_FALSE(end->visible());
  ASSERT_TRUE(until([&] { return game->tilesLive(); }));
  ASSERT_TRUE(until([&] { return !platform::tween::isTweening(game->getChildByName("mcQuestion").get()); }));
  // Plays the second game to its end as well, since the popup must wait for the narration again
  // and not appear at once because of the first ending.
  for (int q = 0; q < 10; ++q) solve();
  ASSERT_TRUE(until([&] { return ctrl->soundLoader().currentName() == "MATH2_06_NARR2.MP3"; }));
  EXPECT_FALSE(end->getChildByName("mcEndPop")->visible());
  ASSERT_TRUE(until([&] { return end->getChildByName("mcEndPop")->visible(); }));
  // Exit during the popup leaves at once.
  tap(*end->getChildByName("btnEndingOut"));
  EXPECT_EQ(hub->loads, (std::vector<std::string>{"0"}));
}

TEST_F(CrosswordTest, TimeOverShowsThePopupAndReplayStartsAFullGame) {
  toGame();
  solve();
  solve();
  solve();  // question 4 is open
  // The fourth answer is 360, so this is wrong by its last digit and sets off the wrong-answer
  // narration that time over then has to meet.
  answer("361");
  ASSERT_TRUE(until([&] { return ctrl->soundLoader().currentName() == "MATH2_06_NARR1.MP3"; }));
  auto* bar = game->timeBar();
  // Jumps to ten ticks before the end instead of running the full game: 180 seconds at 30 ticks
  // are 5400. Stepping up to the mark, and not setting it, lets the bar reach its end in the
  // normal way.
  bar->frameCheck = 5400 - 10;
  frames(10);
  // The wrong-answer narration plays on under the popup.
  EXPECT_EQ(ctrl->soundLoader().currentName(), "MATH2_06_NARR1.MP3");
  auto over = std::dynamic_pointer_cast<Container>(game->getChildByName("popGameOver"));
  ASSERT_TRUE(over->visible());
  EXPECT_TRUE(child("mcPopBgContainer").visible());
  // Three questions are solved and the fourth is open, which the popup shows with frame 4.
  EXPECT_EQ(std::dynamic_pointer_cast<Clip>(over->getChildByName("mc"))->currentFrame(), 4);
  EXPECT_EQ(bar->currState, "END");
  EXPECT_FALSE(bar->isPlay);
  // Finished: no digit, no pause.
  const Point tile = middle(child("mcBottomNum3"));
  pointer.press(tile.x, tile.y);
  EXPECT_FALSE(game->dragging());
  pointer.release(tile.x, tile.y);
  tap(child("btnGamePause"));
  EXPECT_FALSE(child("popGamePause").visible());
  tap(*over->getChildByName("btnGameRe"));
  EXPECT_FALSE(over->visible());
  ASSERT_TRUE(until([&] { return ctrl->soundLoader().currentName() == "MATH2_06_NARR0.MP3"; }, 5));
  EXPECT_FALSE(game->tilesLive());  // the cut narration calls no BadComplete
  EXPECT_EQ(bar->frameCheck, 0);
  EXPECT_EQ(bar->currentFrame(), 1);
  ASSERT_TRUE(until([&] { return game->tilesLive(); }));
  EXPECT_EQ(game->questionId, 0);
  // Includes the boxes that the three solved questions had fixed on frame 2.
  for (int b = 0; b < 22; ++b) EXPECT_EQ(frameOf("mcBox" + std::to_string(b)), 1);
}

TEST_F(CrosswordTest, TheWarningsHurryTheCharacterAndTheDogAndStartTheWarningSound) {
  toGame();
  auto label = [&](const char* name) {
    return std::dynamic_pointer_cast<Clip>(game->getChildByName(name))->latestLabel();
  };
  auto warning = std::dynamic_pointer_cast<Clip>(game->getChildByName("mcTimeSound"));
  auto* bar = game->timeBar();
  // One tick short of the first warning, which comes with 60 of the 180 seconds left: (180 - 60) *
  // 30 = 3600. The second comes with 10 left, at (180 - 10) * 30 = 5100.
  bar->frameCheck = 3600 - 1;
  frames(1);
  EXPECT_EQ(label("mcChar"), "hurry0");
  EXPECT_EQ(label("mcDog"), "hurry0");
  // The first warning changes the two figures but stays silent; the sound belongs to the second.
  EXPECT_FALSE(warning->isPlaying());
  // After the feedback the character comes back to its hurried rest, not to "ready".
  answer("230");
  EXPECT_EQ(label("mcChar"), "good");
  ASSERT_TRUE(until([&] { return game->questionId == 1; }));
  EXPECT_EQ(label("mcChar"), "hurry0");
  answer("307");
  EXPECT_EQ(label("mcChar"), "bad");
  ASSERT_TRUE(until([&] { return game->tilesLive(); }));
  EXPECT_EQ(label("mcChar"), "hurry0");

  bar->frameCheck = 5100 - 1;
  frames(1);
  EXPECT_EQ(label("mcChar"), "hurry1");
  EXPECT_EQ(label("mcDog"), "hurry1");
  EXPECT_EQ(bar->currentFrame(), 3);
  EXPECT_TRUE(warning->isPlaying());
  // Stays within the 300 ticks between the second warning and the end at 5400, so the sound is
  // still due. The frame check shows that it loops late in the clip and does not fall back to
  // frame 1.
  frames(250);  // the warning loops through its "hurry" stretch
  EXPECT_TRUE(warning->isPlaying());
  EXPECT_GE(warning->currentFrame(), 16);
  // Time over silences it.
  ASSERT_TRUE(until([&] { return child("popGameOver").visible(); }, 400));
  EXPECT_FALSE(warning->isPlaying());
  EXPECT_EQ(warning->currentFrame(), 1);
}

TEST_F(CrosswordTest, LeavingReturnsToTheMenuAndStopsEverything) {
  struct Case {
    const char* when;
    bool inGame;
  };
  // Leaving must work before the game has started as well as during it. The hub's list has to hold
  // exactly one request each time, so a single tap on the exit may not ask twice.
  for (const Case c : {Case{"loading", false}, Case{"game", true}}) {
    SCOPED_TRACE(c.when);
    if (c.inGame) {
      toGame();
    } else {
      open();
    }
    tap(*root->getChildByName("btnOut"));
    EXPECT_TRUE(ctrl->isGameOut);
    ASSERT_EQ(hub->loads, (std::vector<std::string>{"0"}));
    EXPECT_FALSE(game->timeBar()->ticking());
    EXPECT_FALSE(ctrl->soundLoader().IsPlayingBackground());
    // Taken after the exit and compared 300 frames later, so a bar that merely reports itself
    // stopped while still counting would fail.
    const int count = game->timeBar()->frameCheck;
    frames(300);
    EXPECT_EQ(game->timeBar()->frameCheck, count);
    // The intro clip may already be gone by then, so its absence passes too; the cast runs only
    // when the clip was found.
    EXPECT_FALSE(root->getChildByName("mcSceneIntro") &&
                 dynamic_cast<Clip*>(root->getChildByName("mcSceneIntro").get())->isPlaying());
  }
}

// Looks at the packaged data alone and attaches no module classes, so a failure here points to the
// assets and not to the game's logic.
TEST(CrosswordPackage, EveryFileAndNameTheModuleUsesIsPackaged) {
  if (!std::filesystem::exists(kLibrary)) GTEST_SKIP() << "no packaged asset tree";
  std::string error;
  auto data = SymbolLibrary::load(kLibrary, &error);
  ASSERT_TRUE(data) << error;
  EXPECT_TRUE(data->missingFiles().empty());
  // The pictures and sounds lie one folder above the module's own library file.
  for (const char* file : {"MATH2_06_BG0.PNG", "MATH2_06_BG1.PNG", "BGM_FROLIX.MP3", "MATH2_06_NARR0.MP3",
                           "MATH2_06_NARR1.MP3", "MATH2_06_NARR2.MP3"}) {
    EXPECT_TRUE(std::filesystem::exists(kAssets + "/modules/STUDY/MATH2/" + file)) << file;
  }
  auto lib = Library::fromData(data);
  auto root = lib->createClip("MATH2_06");
  ASSERT_TRUE(root);
  for (const char* name :
       {"mcBgContainer", "mcLoading", "mcSceneIntro", "mcSceneGame", "mcSceneEnding", "btnOut"})
    EXPECT_TRUE(root->getChildByName(name)) << name;
  auto game = std::dynamic_pointer_cast<Container>(root->getChildByName("mcSceneGame"));
  // The code and the tests find these children by name, so a renamed one would show up as a null
  // lookup at run time. Listing them here gives the missing name instead.
  std::vector<std::string> names = {
      "mcMoveNum",   "mcFixNum",      "mcDepth",      "mcQuestion", "mcLine",           "mcChar",
      "mcDog",       "mcEffectSound", "mcTimeSound",  "mcTimeBar",  "mcPopBgContainer", "popGamePause",
      "popGameOver", "btnGameOut",    "btnGamePause", "_mg"};
  for (int i = 0; i < 22; ++i) names.push_back("mcBox" + std::to_string(i));
  for (int i = 0; i < 10; ++i) {
    names.push_back("mcBottomNum" + std::to_string(i));
    names.push_back("mcPuzzleNum" + std::to_string(i));
  }
  for (int i = 0; i < 3; ++i) names.push_back("mcBoxEff" + std::to_string(i));
  for (const auto& name : names) EXPECT_TRUE(game->getChildByName(name)) << name;
  struct Labels {
    const char* clip;
    std::vector<const char*> labels;
  };
  // The clips are sent to their states by label, so each label has to exist in the packaged clip.
  for (const auto& l :
       std::vector<Labels>{{"mcChar", {"ready", "narration", "good", "bad", "hurry0", "hurry1"}},
                           {"mcDog", {"ready", "hurry0", "hurry1"}},
                           {"mcEffectSound", {"ready", "question", "touch", "good", "bad", "end"}},
                           {"mcTimeSound", {"ready", "hurry"}}}) {
    auto c = std::dynamic_pointer_cast<Clip>(game->getChildByName(l.clip));
    for (const char* label : l.labels) EXPECT_TRUE(c->hasLabel(label)) << l.clip << " " << label;
  }
  // Asks only whether the library holds these symbols, without building a clip from them.
  for (const char* symbol :
       {"mcSceneIntro_2", "mc_replay", "mc_end_eff_202", "mc_pop_end_206", "effectSound_165", "timeSound_166",
        "mc_timebar_144", "mc_dog_set_96", "mcPuzzleLine_94", "mcScene_Game"})
    EXPECT_TRUE(lib->has(symbol)) << symbol;
}

// Unloads at a busy moment: 2, 3, 9 is a full wrong answer to 230, so the feedback has begun while
// the time bar is running.
TEST_F(CrosswordTest, NothingOfAnUnloadedGameGoesOn) {
  toGame();
  dragDigit(2, 0);
  dragDigit(3, 1);
  dragDigit(9, 6);  // wrong: the digits fly off
  // Shared ownership keeps the bar alive past the unload, and the same goes for the question
  // below, so both can still be examined once the module has let go of them.
  auto bar = std::static_pointer_cast<mc_timebar_144>(game->getChildByName("mcTimeBar")->shared_from_this());
  auto question = game->getChildByName("mcQuestion");
  loader->unload();  // as the hub does on its back key
  // Two frames pass before the count is taken, so a turn already under way at the unload is not
  // held against the bar.
  frames(2);
  const int count = bar->frameCheck;
  frames(60);
  EXPECT_EQ(bar->frameCheck, count);
  EXPECT_FALSE(platform::tween::isTweening(question.get()));
  EXPECT_TRUE(hub->loads.empty());
  // Destroying a loader that has already been unloaded must work too.
  loader.reset();
}

// Runs the time bar alone on the stage, without the game, so that its signals can be checked
// against exact tick numbers.
class TimeBarTest : public StageTest {
 protected:
  void SetUp() override {
    lib = Library::load(kLibrary);
    if (!lib) GTEST_SKIP() << "no packaged asset tree";
    moa::activities::crossword::attachClasses(*lib);
    bar = std::dynamic_pointer_cast<mc_timebar_144>(lib->createClip("mc_timebar_144"));
    ASSERT_TRUE(bar);
    stage->addChild(bar);
    // Both warnings and the end arrive as the same event, and currState tells them apart. The tick
    // is stored with the state, so order, timing and repetition are all checked by one comparison.
    bar->on(events::kComplete, [this](Event&) { signals.push_back({bar->frameCheck, bar->currState}); });
  }
  LibraryPtr lib;
  std::shared_ptr<mc_timebar_144> bar;
  std::vector<std::pair<int, std::string>> signals;
};

// A signal is due at (all - h) * 30 ticks. With a length of 2, a second warning of 1 falls at tick
// 30 and a first warning of 0 at tick 60, so HURRY1 comes before HURRY0, and HURRY0 still comes
// before END on that same tick. The frame follows whichever warning came last, hence 2 there and 3
// elsewhere.
TEST_F(TimeBarTest, WarningsAndTheEndComeOnceEachAtTheirTicks) {
  struct Case {
    double all, h0, h1;
    int pauseAt, pauseFor;
    std::vector<std::pair<int, std::string>> want;
    int lastFrame;
  };
  const std::vector<Case> cases = {
      {180, 60, 10, 0, 0, {{3600, "HURRY0"}, {5100, "HURRY1"}, {5400, "END"}}, 3},
      {180, 60, 10, 100, 45, {{3600, "HURRY0"}, {5100, "HURRY1"}, {5400, "END"}}, 3},  // later by the pause
      {2, 0, 1, 0, 0, {{30, "HURRY1"}, {60, "HURRY0"}, {60, "END"}}, 2},  // a 0 warning on the last tick
  };
  for (const auto& c : cases) {
    signals.clear();
    // One bar serves all cases, so Init and Start must clear the count, the warnings and the end
    // left by the case before.
    bar->Init(c.all, c.h0, c.h1);
    bar->Start(999);  // the argument counts for nothing
    int ran = 0;
    if (c.pauseAt) {
      frames(c.pauseAt);
      bar->Pause();
      frames(c.pauseFor);
      EXPECT_EQ(bar->frameCheck, c.pauseAt);
      bar->Resume();
      ran = c.pauseAt + c.pauseFor;
    }
    // Runs the rest of the time plus 30 spare frames, in which a repeated signal would show. For
    // the paused case that is 5400 + 45 - 145 + 30 = 5330 frames.
    frames(static_cast<int>(c.all * 30) + c.pauseFor - ran + 30);
    EXPECT_EQ(signals, c.want);
    EXPECT_FALSE(bar->isPlay);
    // At the end the mask has moved left by its whole width.
    EXPECT_NEAR(bar->getChildByName("mcMask")->x(), -bar->getChildByName("mcMask")->width(), 1e-6);
    EXPECT_EQ(bar->currentFrame(), c.lastFrame);
  }
}

// No length means no run at all: Start leaves the bar idle, and not even END is signalled.
TEST_F(TimeBarTest, ALengthOfZeroIsRefused) {
  bar->Init(0, 0, 0);
  bar->Start();
  frames(10);
  EXPECT_FALSE(bar->isPlay);
  EXPECT_TRUE(signals.empty());
}

}  // namespace
