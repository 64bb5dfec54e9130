#include <vector>

#include "WordStudyTestSupport.h"

namespace contenttest {
namespace {

using Scene = VocalirClip_SceneStudy;

// The cue frames of the study's timeline: word 30, writing 78, word 128, lastWord 190, end 219.
constexpr int kWordCue = 30;
constexpr int kWritingCue = 78;
constexpr int kLastWordCue = 190;

class WordStudySceneTest : public WordStudyTest {
 protected:
  void SetUp() override {
    WordStudyTest::SetUp();
    if (IsSkipped()) return;
    open();
    openStudy();
  }
  // Until the writing cue of the current word has halted the timeline.
  bool untilWritingHalt() {
    return until([&] { return study->currentFrame() == kWritingCue && !study->isPlaying(); });
  }
  // Until the current word's run has moved on to word `n`, or the end popup shows.
  bool untilWord(int n) {
    return until([&] { return study->GetId() == n || study->EndPopShown(); }, 8000);
  }
  bool korShown() {
    auto inner = inStudy("mcWriting")->child<Clip>("mc");
    return inner && inner->getChildByName("mcKor")->visible();
  }
};

TEST_F(WordStudySceneTest, ThreeRunsSpeakTheirCuesAsItemsFiveToSevenThenTheEndPopupShows) {
  std::vector<std::string> numbers;
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    numbers.push_back(studyNumber());
    const std::string word = "EN_C_11_WORD" + std::to_string(n);
    EXPECT_EQ(text(inStudy("mcWordE_black")->child<Clip>("mc"), "tf"), EN_C_11::words().english[n]);
    EXPECT_EQ(text(inStudy("mcWordK")->child<Clip>("mc"), "tf"), EN_C_11::words().korean[n]);
    EXPECT_EQ(inStudy("mcImg")->child<Clip>("mc")->currentFrame(), n + 1);
    ASSERT_TRUE(untilStudyFrame(kWordCue));
    EXPECT_EQ(narration(), word);
    // The writing cue halts the run until its narration has ended.
    ASSERT_TRUE(untilWritingHalt());
    EXPECT_EQ(narration(), "EN_C_11_Writing" + std::to_string(n));
    frames(10);
    EXPECT_EQ(study->currentFrame(), kWritingCue);
    ASSERT_TRUE(untilStudyFrame(kLastWordCue));
    EXPECT_EQ(narration(), word);
    EXPECT_EQ(inStudy("mcWordPinkMask")->currentFrame(), 2);
    ASSERT_TRUE(untilWord(n + 1));
    // The first end unlocks the quiz.
    EXPECT_TRUE(game->quizUnlocked());
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"5", "6", "7"}));
  EXPECT_TRUE(study->EndPopShown());
  EXPECT_EQ(study->GetId(), 2);
  EXPECT_EQ(study->currentFrameLabel(), "end");
  frames(30);
  EXPECT_EQ(study->currentFrameLabel(), "end");
  EXPECT_FALSE(study->isPlaying());
}

TEST_F(WordStudySceneTest, PauseHaltsTheRunAndTheNarrationAndResumeGoesOnFromThere) {
  ASSERT_TRUE(untilStudyFrame(kWordCue + 2));
  ASSERT_EQ(narration(), "EN_C_11_WORD0");
  ASSERT_TRUE(game->narrator().narrationChannel());
  frames(3);
  tapStudy("btnPlayPause");
  EXPECT_TRUE(study->IsPause());
  EXPECT_EQ(inStudy("btnPlayPause")->currentFrame(), 2);
  EXPECT_EQ(study->State(), Scene::PAUSE);
  EXPECT_FALSE(study->isPlaying());
  EXPECT_FALSE(game->narrator().narrationChannel()->playing());
  const int at = study->currentFrame();
  frames(20);
  EXPECT_EQ(study->currentFrame(), at);
  tapStudy("btnPlayPause");
  EXPECT_FALSE(study->IsPause());
  EXPECT_EQ(inStudy("btnPlayPause")->currentFrame(), 1);
  EXPECT_EQ(study->State(), Scene::DEFAULT);
  EXPECT_TRUE(study->isPlaying());
  // The same narration goes on from where it halted, not from its start.
  ASSERT_TRUE(game->narrator().narrationChannel());
  EXPECT_EQ(narration(), "EN_C_11_WORD0");
  EXPECT_TRUE(game->narrator().narrationChannel()->playing());
  EXPECT_GT(game->narrator().narrationChannel()->startPosition(), 0);
  frames(2);
  EXPECT_GT(study->currentFrame(), at);
}

// Taps on the content clips, while playing and while paused.
TEST_F(WordStudySceneTest, TapsWhilePausedSpeakTheWordOrTheWritingOneAtATime) {
  struct Case {
    const char* tapped;
    const char* spoken;
    std::vector<const char*> animated;
  } cases[] = {
      {"mcImg", "EN_C_11_WORD0", {"mcImg"}},
      {"mcWordE_black", "EN_C_11_WORD0", {"mcWordE_black", "mcWordE_pink"}},
      {"mcWordK", "EN_C_11_WORD0", {"mcWordK"}},
      {"mcWriting", "EN_C_11_Writing0", {"mcWriting"}},
  };
  ASSERT_TRUE(untilStudyFrame(10));
  // While the run plays such taps do nothing.
  for (const auto& c : cases) {
    tapStudy(c.tapped);
    EXPECT_EQ(study->State(), Scene::DEFAULT) << c.tapped;
    EXPECT_FALSE(game->pauseNarrating());
  }
  tapStudy("btnPlayPause");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tapped);
    for (const char* name : {"mcImg", "mcWordE_black", "mcWordE_pink", "mcWordK", "mcWriting"})
      inStudy(name)->gotoAndStop("ready");
    tapStudy(c.tapped);
    EXPECT_TRUE(game->pauseNarrating());
    EXPECT_EQ(pauseNarration(), c.spoken);
    for (const char* name : c.animated) EXPECT_EQ(inStudy(name)->currentFrame(), 2) << name;
    // A second tap during that narration is dropped.
    tapStudy(c.tapped == std::string("mcWriting") ? "mcImg" : "mcWriting");
    EXPECT_EQ(pauseNarration(), c.spoken);
    ASSERT_TRUE(until([&] { return !game->pauseNarrating(); }));
    EXPECT_FALSE(study->isPlaying());
  }
  // Resuming cuts a pause narration at once.
  tapStudy("mcWordK");
  ASSERT_TRUE(game->pauseNarrating());
  tapStudy("btnPlayPause");
  EXPECT_FALSE(game->pauseNarrating());
  EXPECT_EQ(game->pauseNarrator().narrationChannel(), nullptr);
  EXPECT_TRUE(study->isPlaying());
}

TEST_F(WordStudySceneTest, ResumingOnAWritingCueSpeaksTheWritingAgainFromItsStart) {
  ASSERT_TRUE(untilWritingHalt());
  frames(5);
  tapStudy("btnPlayPause");
  // Paused on the cue: the writing is silent, and the run stays on the cue past the writing's length.
  ASSERT_TRUE(game->narrator().narrationChannel());
  EXPECT_FALSE(game->narrator().narrationChannel()->playing());
  frames(600);
  EXPECT_EQ(study->currentFrame(), kWritingCue);
  EXPECT_FALSE(study->isPlaying());
  tapStudy("btnPlayPause");
  EXPECT_EQ(narration(), "EN_C_11_Writing0");
  ASSERT_TRUE(game->narrator().narrationChannel());
  EXPECT_TRUE(game->narrator().narrationChannel()->playing());
  EXPECT_LT(game->narrator().narrationChannel()->position(), 50);
  EXPECT_FALSE(study->isPlaying());
  ASSERT_TRUE(until([&] { return study->currentFrame() > kWritingCue; }));
}

TEST_F(WordStudySceneTest, TheKoreanOverlayLastsOverTheNextWordsAndIsOffAfterStudyingAgain) {
  EXPECT_FALSE(korShown());
  tapStudy("btnKor");
  EXPECT_TRUE(study->IsKor());
  EXPECT_EQ(inStudy("btnKor")->currentFrame(), 2);
  EXPECT_TRUE(korShown());
  // No signal: the run goes on.
  EXPECT_EQ(study->State(), Scene::DEFAULT);
  EXPECT_TRUE(study->isPlaying());
  ASSERT_TRUE(untilWord(1));
  EXPECT_TRUE(korShown());
  ASSERT_TRUE(untilWord(2));
  EXPECT_TRUE(korShown());
  ASSERT_TRUE(until([&] { return study->EndPopShown(); }, 8000));
  tapIn(inStudy("mcStudyEndPop"), "btnReStudy");
  EXPECT_FALSE(study->EndPopShown());
  EXPECT_EQ(studyNumber(), "5");
  EXPECT_EQ(study->GetId(), 0);
  EXPECT_FALSE(study->IsKor());
  EXPECT_FALSE(korShown());
  EXPECT_EQ(inStudy("btnKor")->currentFrame(), 1);
  EXPECT_EQ(inStudy("btnPlayPause")->currentFrame(), 1);
  EXPECT_TRUE(study->isPlaying());
  EXPECT_TRUE(study->visible());
}

// The end popup's three choices.
TEST_F(WordStudySceneTest, TheEndPopupOpensTheQuizStudiesAgainOrReturnsToTheBoard) {
  struct Case {
    const char* button;
    bool studyShown, quizShown;
  } cases[] = {{"btnQuizGo", false, true}, {"btnReStudy", true, false}, {"btnStudyOut", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    open();
    openStudy();
    // Straight to the last word's end.
    study->Next();
    study->Next();
    study->gotoAndPlay(210);
    ASSERT_TRUE(until([&] { return study->EndPopShown(); }));
    // The popup covers the scene: its buttons beneath take no taps.
    tapStudy("btnPlayPause");
    EXPECT_FALSE(study->IsPause());
    tapIn(inStudy("mcStudyEndPop"), c.button);
    EXPECT_TRUE(game->quizUnlocked());
    EXPECT_EQ(study->visible(), c.studyShown);
    EXPECT_EQ(quiz->visible(), c.quizShown);
    if (c.quizShown) {
      EXPECT_EQ(quizNumber(), "28");
    }
    if (c.studyShown) {
      EXPECT_EQ(studyNumber(), "5");
    }
  }
}

}  // namespace
}  // namespace contenttest
