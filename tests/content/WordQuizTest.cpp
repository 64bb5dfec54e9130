/*
 * Plays the three-question quiz of the hosted word module through taps and virtual frames,
 * checking sounds, box animations, the count and the popups. The fixture opens the module and goes
 * straight into the quiz, so a test begins at question index 0, shown as number 28. Tests ask the
 * quiz which box is right rather than assume a layout, then run frames until the next question is
 * asked or the end popup shows. Several tests reopen the module inside a loop so that one case's
 * count and narration don't reach the next.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "WordStudyTestSupport.h"

namespace contenttest {
namespace {

class WordQuizTest : public WordStudyTest {
 protected:
  void SetUp() override {
    WordStudyTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be checked again here
    // before the module is opened.
    if (IsSkipped()) return;
    open();
    openQuiz();
  }
  enum class Answer { Right, Wrong, TimeOut };
  // The neighbour of the right box, wrapped at the end: with four boxes and the answer in box 3,
  // (3 + 1) % 4 gives box 0.
  int wrongBox() const { return (quiz->answer() + 1) % VocalirClip_SceneQuiz::kBoxCount; }
  // Answers the current question and waits until the next is asked or the end popup shows; the names
  // spoken and the labels the boxes played on the way are recorded.
  void answer(Answer a) {
    // Taken before the tap, because the wait below compares against it. The last question has no
    // successor, so there the end popup ends the wait instead. For TimeOut nothing is tapped and
    // the gauge has to run out within the 2000 frames.
    const int q = quiz->question();
    if (a == Answer::Right) tap(*box(quiz->answer()));
    if (a == Answer::Wrong) tap(*box(wrongBox()));
    ASSERT_TRUE(until([&] { return quiz->question() != q || endPopShown(); }, 2000));
  }
  // The first `right` questions are answered correctly and the others wrongly: 2 gives right,
  // right, wrong. It must start with question 0 about to be asked or already open.
  void answerAll(int right) {
    for (int q = 0; q < 3; ++q) {
      ASSERT_TRUE(untilAsked(q));
      answer(q < right ? Answer::Right : Answer::Wrong);
    }
    ASSERT_TRUE(endPopShown());
  }
};

// Right, wrong and time-out: the sounds in their order, the animations and the count.
TEST_F(WordQuizTest, EachAnswerPlaysItsSoundAndAnimationsThenSpeaksTheWord) {
  struct Case {
    Answer answer;
    std::vector<std::string> spoken;
    const char* tappedLabel;  // what the tapped box plays
    bool rightBoxShown;       // the right box plays "answer"
    int good;
  } cases[] = {
      {Answer::Right, {"EN_C_11_OK", "EN_C_11_WORD0", "EN_C_11_DELAY"}, "ok", false, 1},
      {Answer::Wrong, {"EN_C_11_NO", "EN_C_11_WORD0", "EN_C_11_DELAY"}, "no", true, 0},
      {Answer::TimeOut, {"EN_C_11_NO", "EN_C_11_WORD0", "EN_C_11_DELAY"}, nullptr, true, 0},
  };
  for (const auto& c : cases) {
    // Wrong and time-out both begin with the same sound, so the label or " time-out" is added to
    // tell their failures apart.
    SCOPED_TRACE(c.spoken.front() + (c.tappedLabel ? c.tappedLabel : " time-out"));
    open();
    openQuiz();
    ASSERT_TRUE(untilAsked(0));
    // Kept in a local because the quiz picks a new answer for the next question, while the checks
    // below are about this one's box.
    const int right = quiz->answer();
    const int tapped = c.answer == Answer::Right ? right : c.answer == Answer::Wrong ? wrongBox() : -1;
    std::vector<std::string> spoken;
    bool answerBeforeEnd = false;
    bool rightShown = false;
    if (tapped >= 0) {
      tap(*box(tapped));
      EXPECT_EQ(box(tapped)->latestLabel(), c.tappedLabel);
      EXPECT_FALSE(quiz->boxesOpen());
      EXPECT_FALSE(quiz->gaugeRunning());
      // No other box reacts until the next question.
      const int other = (tapped + 2) % 4;
      // Two boxes on from the tapped one is neither the tapped nor the right box: with the answer
      // in 2, a wrong tap hits 3 and this one hits 1.
      tap(*box(other));
      EXPECT_EQ(box(other)->currentFrameLabel(), "ready");
    }
    // Sampled frame by frame, since the order of the sounds is checked and not just the last one.
    // A name is recorded when it differs from the one before, so a sound lasting many frames
    // counts once, and silent frames are skipped.
    while (quiz->question() == 0) {
      const std::string now = narration();
      if (!now.empty() && (spoken.empty() || spoken.back() != now)) spoken.push_back(now);
      // The right box shows its answer only once the tapped box's animation has ended.
      if (c.answer == Answer::Wrong && box(right)->latestLabel() == "answer" && box(tapped)->isPlaying())
        answerBeforeEnd = true;
      if (box(right)->latestLabel() == "answer") rightShown = true;
      frames(1);
      // Ends the test instead of looping forever if the quiz stays on question 0.
      ASSERT_LT(loop.frameCount(), 100000u);
    }
    EXPECT_EQ(spoken, c.spoken);
    EXPECT_FALSE(answerBeforeEnd);
    EXPECT_EQ(rightShown, c.rightBoxShown);
    EXPECT_EQ(quiz->good(), c.good);
    EXPECT_EQ(quizNumber(), "29");
  }
}

// However the last question was answered, every box is at rest and shows no mark of it when the next
// question is asked.
TEST_F(WordQuizTest, TheNextQuestionsBoxesShowNoMarkOfTheLast) {
  for (Answer a : {Answer::Right, Answer::Wrong, Answer::TimeOut}) {
    SCOPED_TRACE(static_cast<int>(a));
    open();
    openQuiz();
    ASSERT_TRUE(untilAsked(0));
    answer(a);
    ASSERT_TRUE(untilAsked(1));
    for (int i = 0; i < VocalirClip_SceneQuiz::kBoxCount; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(box(i)->currentFrameLabel(), "ready");
      EXPECT_FALSE(box(i)->isPlaying());
      for (const char* mark : {"okMark", "noMark", "answerRing"}) {
        auto m = box(i)->getChildByName(mark);
        // A mark may be absent from the current frame, hidden or fully transparent; any of the
        // three counts as not shown.
        EXPECT_TRUE(!m || !m->visible() || m->alpha() == 0) << mark;
      }
    }
  }
}

// Both ways of missing an answer in one run: question 0 by a wrong tap, question 1 by letting the
// gauge run out.
TEST_F(WordQuizTest, TheRightBoxShowsTheAnswerAfterAWrongTapOrATimeOut) {
  ASSERT_TRUE(untilAsked(0));
  int right = quiz->answer();
  tap(*box(wrongBox()));
  // Straight after the tap the right box is still at rest, because the tapped box's animation
  // comes first.
  EXPECT_EQ(box(right)->currentFrameLabel(), "ready");
  ASSERT_TRUE(until([&] { return box(right)->latestLabel() == "answer"; }));
  ASSERT_TRUE(untilAsked(1));
  right = quiz->answer();
  ASSERT_TRUE(until([&] { return !quiz->gaugeRunning(); }, 400));
  // With no tapped box to wait for, the right box is already on its answer when the gauge is seen
  // to have stopped.
  EXPECT_EQ(box(right)->latestLabel(), "answer");
  EXPECT_EQ(narration(), "EN_C_11_NO");
  EXPECT_FALSE(quiz->boxesOpen());
}

// The end popup counts the twenty-seven first questions as right.
TEST_F(WordQuizTest, TheEndPopupCountsTheSeriesOfThirty) {
  struct Case {
    int right;
    const char* good;
    const char* bad;
  } cases[] = {{3, "30", "0"}, {2, "29", "1"}, {1, "28", "2"}, {0, "27", "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    open();
    openQuiz();
    answerAll(c.right);
    EXPECT_EQ(text(inQuiz("mcQuizEndPop"), "tfGood"), c.good);
    EXPECT_EQ(text(inQuiz("mcQuizEndPop"), "tfBad"), c.bad);
    EXPECT_FALSE(quiz->promptOpen());
    // The popup covers the out button.
    tapQuiz("btnQuizOut");
    EXPECT_FALSE(quiz->halted());
  }
}

TEST_F(WordQuizTest, QuestionsShowEnglishKoreanAndEnglishAndOnlyTheLastSpeaksItsPrompt) {
  const auto& w = EN_C_11::words();
  for (int q = 0; q < 3; ++q) {
    SCOPED_TRACE(q);
    ASSERT_TRUE(untilAsked(q));
    const auto& targets = q == 1 ? w.korean : w.english;
    const auto& wrong = q == 1 ? w.koreanWrong : w.englishWrong;
    // A set drops duplicates, so a size of four at the end proves that no two boxes show the same
    // text.
    std::set<std::string> shown;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(box(i)->child<Clip>("mcTf")->currentFrame(), q == 1 ? 2 : 1);
      shown.insert(boxText(i));
      if (i == quiz->answer()) {
        EXPECT_EQ(boxText(i), targets[q]);
      } else {
        EXPECT_NE(std::find(wrong.begin(), wrong.end(), boxText(i)), wrong.end()) << boxText(i);
      }
    }
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_EQ(quizNumber(), std::to_string(28 + q));
    EXPECT_EQ(inQuiz("mcImg")->child<Clip>("mc")->currentFrame(), q + 1);
    // The third question opens its prompt as it is asked, so its word is already sounding and the
    // picture has left its first frame before any tap.
    EXPECT_EQ(quiz->promptOpen(), q == 2);
    if (q == 2) {
      EXPECT_EQ(narration(), "EN_C_11_WORD2");
      EXPECT_GE(inQuiz("mcImg")->currentFrame(), 2);
      EXPECT_TRUE(inQuiz("mcImg")->isPlaying());
    }
    tap(*box(quiz->answer()));
    ASSERT_TRUE(until([&] { return quiz->question() != q || endPopShown(); }, 2000));
  }
}

TEST_F(WordQuizTest, TheRightBoxAndTheDistractorsShownVaryFromQuestionToQuestion) {
  std::set<int> rightBoxes;
  std::set<std::vector<std::string>> layouts;
  for (int i = 0; i < 40; ++i) {
    // Questions are drawn directly, without playing them, which makes forty draws cheap. A layout
    // lists the texts in box order, so the same four words in other boxes count as another layout.
    quiz->Init();
    quiz->View();
    rightBoxes.insert(quiz->answer());
    std::vector<std::string> layout;
    for (int b = 0; b < 4; ++b) layout.push_back(boxText(b));
    layouts.insert(layout);
  }
  EXPECT_EQ(rightBoxes, (std::set<int>{0, 1, 2, 3}));
  EXPECT_GT(layouts.size(), 8u);
}

TEST_F(WordQuizTest, APromptTapDuringTheAnswerRestartsTheWordAndTheQuizGoesOnWhenItEnds) {
  for (int q = 0; q < 2; ++q) {
    ASSERT_TRUE(untilAsked(q));
    tap(*box(quiz->answer()));
  }
  ASSERT_TRUE(untilAsked(2));
  tap(*box(quiz->answer()));
  // The word also sounds when this question is asked, so closed boxes are what mark it as part of
  // the answer. The next wait makes sure only one sound is still queued behind it.
  ASSERT_TRUE(until([&] { return narration() == "EN_C_11_WORD2" && !quiz->boxesOpen(); }));
  ASSERT_TRUE(until([&] { return narration() == "EN_C_11_WORD2" && game->narrator().queued() == 1; }));
  tapQuiz("mcImg");
  EXPECT_EQ(narration(), "EN_C_11_WORD2");
  // The tap drops the queued sound as well, so the quiz has to move on from the end of the
  // restarted word alone.
  EXPECT_EQ(game->narrator().queued(), 0u);
  EXPECT_EQ(inQuiz("mcImg")->currentFrame(), 2);
  ASSERT_TRUE(until([&] { return endPopShown(); }, 2000));
  EXPECT_EQ(quiz->good(), 3);
}

TEST_F(WordQuizTest, TheOutPopupHaltsGaugeBoxAndNarrationAndResumeLetsThemGoOn) {
  ASSERT_TRUE(untilAsked(0));
  tap(*box(quiz->answer()));
  // A few frames in, both the box animation and the sound are under way, so a resume that started
  // over would show as a start position of 0.
  frames(5);
  ASSERT_TRUE(box(quiz->answer())->isPlaying());
  const int boxAt = box(quiz->answer())->currentFrame();
  ASSERT_TRUE(game->narrator().narrationChannel());
  tapQuiz("btnQuizOut");
  EXPECT_TRUE(quiz->halted());
  EXPECT_TRUE(inQuiz("mcOutPop")->visible());
  EXPECT_FALSE(box(quiz->answer())->isPlaying());
  EXPECT_FALSE(game->narrator().narrationChannel()->playing());
  frames(30);
  EXPECT_EQ(box(quiz->answer())->currentFrame(), boxAt);
  tapIn(inQuiz("mcOutPop"), "btnQuizResume");
  EXPECT_FALSE(quiz->halted());
  EXPECT_FALSE(inQuiz("mcOutPop")->visible());
  EXPECT_TRUE(box(quiz->answer())->isPlaying());
  EXPECT_EQ(narration(), "EN_C_11_OK");
  ASSERT_TRUE(game->narrator().narrationChannel());
  EXPECT_TRUE(game->narrator().narrationChannel()->playing());
  EXPECT_GT(game->narrator().narrationChannel()->startPosition(), 0) << "on from where it halted";

  // Halting a question's gauge: it stands still and the boxes beneath the popup take no taps.
  ASSERT_TRUE(untilAsked(1));
  frames(10);
  tapQuiz("btnQuizOut");
  auto gauge = inQuiz("mcGauge");
  const int gaugeAt = gauge->currentFrame();
  frames(30);
  EXPECT_EQ(gauge->currentFrame(), gaugeAt);
  EXPECT_FALSE(quiz->boxesOpen());
  // Sent to the box itself, past the popup that covers it, so the closed boxes must refuse it on
  // their own. The count stays at 1, from question 0.
  box(quiz->answer())->dispatchEvent(*std::make_unique<Event>(events::kClick, true));
  EXPECT_EQ(quiz->good(), 1);
  // A second halt is not possible while halted.
  tapQuiz("btnQuizOut");
  EXPECT_TRUE(quiz->halted());
  tapIn(inQuiz("mcOutPop"), "btnQuizResume");
  EXPECT_TRUE(quiz->boxesOpen());
  EXPECT_TRUE(gauge->isPlaying());
  frames(2);
  EXPECT_GT(gauge->currentFrame(), gaugeAt);
}

// A narration cut by leaving a scene is not spoken again by a later halt and resume.
TEST_F(WordQuizTest, AHaltAfterLeavingAScenePlaysNothingOfIt) {
  struct Case {
    const char* left;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"the quiz, while question 30 speaks its word",
       [&] {
         for (int q = 0; q < 2; ++q) {
           ASSERT_TRUE(untilAsked(q));
           tap(*box(quiz->answer()));
         }
         ASSERT_TRUE(untilAsked(2));
         ASSERT_EQ(narration(), "EN_C_11_WORD2");
         tapQuiz("btnQuizOut");
         tapIn(inQuiz("mcOutPop"), "btnQuizOut");
       }},
      {"the study, while its first word is spoken",
       [&] {
         // Starts from the out popup that the last step of the previous case left open, so the
         // order of the cases matters.
         tapIn(inQuiz("mcOutPop"), "btnQuizOut");
         openStudy();
         ASSERT_TRUE(untilStudyFrame(32));
         ASSERT_EQ(narration(), "EN_C_11_WORD0");
         tapRoot("btnOut");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    c.leave();
    ASSERT_FALSE(quiz->visible());
    openQuiz();
    ASSERT_TRUE(untilAsked(0));
    // The first question speaks no prompt, so anything playing after this halt and resume would be
    // left over from the scene that was left.
    tapQuiz("btnQuizOut");
    tapIn(inQuiz("mcOutPop"), "btnQuizResume");
    frames(5);
    auto channel = game->narrator().narrationChannel();
    EXPECT_FALSE(channel && channel->playing()) << narration();
    // Halted again, ready for the next case to leave by the popup.
    tapQuiz("btnQuizOut");
  }
}

TEST_F(WordQuizTest, LeavingByEitherPopupReturnsToTheBoardAndTheNextOpeningStartsAtTwentyEight) {
  // By the out popup during question 30.
  for (int q = 0; q < 2; ++q) {
    ASSERT_TRUE(untilAsked(q));
    tap(*box(quiz->answer()));
  }
  ASSERT_TRUE(untilAsked(2));
  tapQuiz("btnQuizOut");
  tapIn(inQuiz("mcOutPop"), "btnQuizOut");
  EXPECT_FALSE(quiz->visible());
  EXPECT_FALSE(game->isGameOut);
  EXPECT_EQ(game->narrator().narrationChannel(), nullptr);
  EXPECT_EQ(quizNumber(), "28");
  EXPECT_FALSE(quiz->promptOpen());
  EXPECT_TRUE(game->quizUnlocked());
  tapRoot("btnQuiz");
  ASSERT_TRUE(quiz->visible());
  EXPECT_EQ(quizNumber(), "28");
  EXPECT_EQ(quiz->good(), 0);
  EXPECT_FALSE(quiz->promptOpen());

  // "btnReQuiz" starts again with nothing counted; the end popup's "btnQuizOut" leaves.
  answerAll(3);
  tapIn(inQuiz("mcQuizEndPop"), "btnReQuiz");
  EXPECT_FALSE(endPopShown());
  EXPECT_EQ(quizNumber(), "28");
  EXPECT_EQ(quiz->good(), 0);
  EXPECT_TRUE(quiz->boxesOpen());
  answerAll(0);
  tapIn(inQuiz("mcQuizEndPop"), "btnQuizOut");
  EXPECT_FALSE(quiz->visible());
  // Leaving the quiz goes back to the board inside the module; the hub is asked for the menu only
  // by the board's own out button below.
  EXPECT_TRUE(hub->loads.empty());
  tapRoot("btnOut");
  EXPECT_EQ(hub->loads, (std::vector<std::string>{"0"}));
}

}  // namespace
}  // namespace contenttest
