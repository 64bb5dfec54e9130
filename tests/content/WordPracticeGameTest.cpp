#include <set>

#include "WordPracticeTestSupport.h"
#include "content/hubs/StudyHub.h"
#include "content/lib/DorvanEvent.h"

namespace contenttest {
namespace {

TEST_F(WordPracticeTest, TheIntroEndsByItselfOrBySkipOnTheSameScreen) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "played out");
    open();
    EXPECT_TRUE(named("mcSkip").visible());
    EXPECT_FALSE(subject->visible());
    if (skip) {
      tap(named("mcSkip"));
    } else {
      ASSERT_TRUE(until([&] { return !game->introShown(); }, 400));
    }
    EXPECT_FALSE(named("mcSkip").visible());
    EXPECT_TRUE(subject->visible());
    EXPECT_TRUE(inSubject("btnStart").visible() && inSubject("mcGuide").visible());
    EXPECT_FALSE(inSubject("mcViewer").visible());
    EXPECT_FALSE(inSubject("btnReplay").visible());
    EXPECT_EQ(subject->child<Clip>("mcChar")->currentFrameLabel(), "ready");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(card(i)->alpha(), 0);
    EXPECT_EQ(root->numChildren(), 15);  // the intro left the root
    EXPECT_TRUE(hub->loads.empty());
  }
}

// A skip while the intro's closing clip plays ends the intro there and then; nothing of it is left behind
// (the leak check of the test build sees a listener that keeps itself alive).
TEST_F(WordPracticeTest, ASkipDuringTheIntrosClosingClipLeavesNothingBehind) {
  open();
  auto intro = root->child<Clip>("ENC05_mcAni1");
  ASSERT_TRUE(intro);
  ASSERT_TRUE(until([&] { return intro->currentFrame() == intro->totalFrames(); }, 400));
  frames(3);
  ASSERT_TRUE(game->introShown());
  std::weak_ptr<Clip> inner = intro->child<Clip>("mc");
  ASSERT_FALSE(inner.expired());
  tap(named("mcSkip"));
  EXPECT_FALSE(game->introShown());
  EXPECT_TRUE(subject->visible());
  intro.reset();
  frames(60);
  EXPECT_TRUE(inner.expired());
}

// The words of the questions and the cards: the answer is on one card, the other two are other words.
TEST_F(WordPracticeTest, EachQuestionShowsItsWordOnOneOfThreeDifferentCards) {
  const char* words[] = {"morning", "hello", "afternoon"};
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    shell.seedRandom(seed);
    open();
    toFirstQuestion();
    for (int n = 0; n < 3; ++n) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " question " + std::to_string(n));
      EXPECT_EQ(game->questionsFinished(), n);
      EXPECT_EQ(subject->child<Clip>("mcViewer")->currentFrame(), n + 1);
      std::set<std::string> shown;
      for (int i = 0; i < 3; ++i) {
        shown.insert(cardText(i, "txtSub"));
        EXPECT_EQ(cardText(i, "txtHint"), cardText(i, "txtSub"));
        EXPECT_FALSE(hintShown(i));
      }
      EXPECT_EQ(shown.size(), 3u);
      EXPECT_EQ(cardText(game->answer(), "txtSub"), words[n]);
      choose(true);
    }
  }
}

TEST_F(WordPracticeTest, RightFirstTimeHintsAfterTheSecondMissSkipsAfterTheThird) {
  struct Case {
    const char* name;
    std::vector<std::vector<bool>> questions;  // the choices, question by question
    int good;
    const char* done;  // the panel's questions left at the end
    bool perfect;
  } cases[] = {
      {"three right", {{true}, {true}, {true}}, 3, "0", true},
      {"a hint, then right", {{false, false, true}, {true}, {true}}, 3, "0", true},
      {"one skipped", {{false, false, false}, {true}, {true}}, 2, "0", false},
      {"the last skipped", {{true}, {true}, {false, false, false}}, 2, "1", false},
      {"wrong once, then right", {{false, true}, {true}, {true}}, 3, "0", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    toFirstQuestion();
    for (std::size_t q = 0; q < c.questions.size(); ++q) {
      const auto& choices = c.questions[q];
      for (std::size_t k = 0; k < choices.size(); ++k) {
        const int answer = game->answer();
        auto character = subject->child<Clip>("mcChar");
        choose(choices[k]);
        if (!choices[k] && k + 1 < 3) {
          // The same question again, its cards wired; the hint only after the second miss.
          EXPECT_EQ(game->misses(), static_cast<int>(k + 1));
          EXPECT_EQ(card(answer)->currentFrameLabel(), k == 1 ? "hint" : "default");
          EXPECT_EQ(hintShown(answer), k == 1);
        }
        if (!choices[k] && k == 2 && q + 1 < c.questions.size()) {
          // Skipped: the next question opens at once, without the character's animation.
          EXPECT_EQ(game->questionsFinished(), static_cast<int>(q + 1));
          EXPECT_EQ(character->currentFrameLabel(), "ready");
          EXPECT_EQ(panelText("txtDone"), std::to_string(3 - static_cast<int>(q + 1)));
          for (int i = 0; i < 3; ++i) EXPECT_FALSE(hintShown(i));
        }
      }
    }
    ASSERT_TRUE(popupOpen());
    EXPECT_EQ(game->goodAnswers(), c.good);
    EXPECT_EQ(panelText("txtDone"), c.done);
    const std::string label = popup->currentFrameLabel();
    if (c.perfect) {
      EXPECT_EQ(label.rfind("good", 0), 0u) << label;
    } else {
      EXPECT_EQ(label, "default");
    }
    EXPECT_FALSE(game->routesClicks());
    EXPECT_FALSE(game->cardsWired());
    EXPECT_EQ(rootClip("mcBgm")->currentFrameLabel(), "ready");
    EXPECT_FALSE(panel->counting());
  }
}

TEST_F(WordPracticeTest, TheWordCanBeReplayedThreeTimesAQuestionAfterItsThreefoldNarration) {
  open();
  toFirstQuestion();
  auto error = rootClip("mcErrorMessage");
  DisplayObject& replay = inSubject("btnReplay");
  ASSERT_TRUE(game->wordSounding());
  tap(replay);  // during the threefold narration: nothing
  EXPECT_EQ(game->replaysUsed(), 0);
  EXPECT_FALSE(habits::isPlay(error));
  untilWordSpoken();
  struct Press {
    int used;
    bool error;
  } presses[] = {{1, false}, {2, false}, {3, false}, {3, true}, {3, true}};
  for (const auto& p : presses) {
    tap(replay);
    frames(1);
    EXPECT_EQ(game->replaysUsed(), p.used);
    EXPECT_EQ(habits::isPlay(error), p.error);
    if (p.used < 3) {
      EXPECT_EQ(game->narrator().currentName(), "ENC05_QSND0");
    }
  }
  ASSERT_TRUE(until([&] { return !habits::isPlay(error); }));
  EXPECT_EQ(error->currentFrameLabel(), "ready");

  choose(false);  // a miss keeps the count
  EXPECT_EQ(game->replaysUsed(), 3);
  choose(true);  // the next question starts again
  EXPECT_EQ(game->replaysUsed(), 0);
  untilWordSpoken();
  tap(replay);
  EXPECT_EQ(game->replaysUsed(), 1);
  EXPECT_EQ(game->narrator().currentName(), "ENC05_QSND1");
}

// The 90 seconds run only while a question is open; the warning at 10 s left; the time-out ends the game.
TEST_F(WordPracticeTest, TheWarningComesAtTenSecondsLeftAndTheTimeOutOpensTheDefaultFeedback) {
  open();
  toFirstQuestion();
  auto warning = rootClip("mcTimeSound");
  const int fps = static_cast<int>(stage->frameRate());
  EXPECT_EQ(panelText("txtTime"), "90");
  ASSERT_TRUE(until([&] { return panel->secondsLeft() == 11; }, 100 * fps));
  EXPECT_FALSE(habits::isPlay(warning));
  ASSERT_TRUE(until([&] { return panel->secondsLeft() == 10; }, 2 * fps));
  EXPECT_TRUE(habits::isPlay(warning));
  EXPECT_TRUE(warning->isPlaying());

  // A card click stops the warning and the count; a wrong choice's feedback end plays both on.
  tap(*card((game->answer() + 1) % 3));
  EXPECT_FALSE(warning->isPlaying());
  EXPECT_FALSE(panel->counting());
  const int left = panel->secondsLeft();
  ASSERT_TRUE(until([&] { return game->cardsWired(); }));
  EXPECT_EQ(panel->secondsLeft(), left);  // no time passed during the reveal and its feedback
  EXPECT_TRUE(warning->isPlaying());

  ASSERT_TRUE(until([&] { return popupOpen(); }, 12 * fps));
  EXPECT_EQ(panelText("txtTime"), "0");
  EXPECT_TRUE(panel->isTimeOut);
  EXPECT_EQ(popup->currentFrameLabel(), "default");
  EXPECT_EQ(warning->currentFrame(), 1);
  EXPECT_FALSE(game->wordSounding());
  EXPECT_FALSE(game->cardsWired());

  // What the popup covers takes no tap: the cards (the time-out itself does not unwire them), the out
  // button and the replay button.
  for (int i = 0; i < 3; ++i) {
    tap(*card(i));
    EXPECT_EQ(card(i)->currentFrameLabel(), "default") << i;
  }
  tap(named("btnOut"));
  tap(inSubject("btnReplay"));
  frames(10);
  EXPECT_TRUE(popupOpen());
  EXPECT_TRUE(hub->loads.empty());
  EXPECT_FALSE(habits::isPlay(rootClip("mcGood0")) || habits::isPlay(rootClip("mcBad0")) ||
               habits::isPlay(rootClip("mcGood1")) || habits::isPlay(rootClip("mcBad1")));
}

TEST_F(WordPracticeTest, ThePopupRetriesNextDoesNothingAndExitReturnsToTheMenuOnce) {
  open();
  toFirstQuestion();
  for (int q = 0; q < 3; ++q) choose(true);
  ASSERT_TRUE(popupOpen());
  ASSERT_TRUE(popup->mc() && popup->mc()->getChildByName("btnRetry"));

  ASSERT_TRUE(until([&] { return !game->endPopOpen(); }));
  // "btnNext" changes nothing (shown on the "good0" variant, which has one).
  const std::string drawn = popup->currentFrameLabel();
  popup->gotoAndStop("good0");
  ASSERT_TRUE(popup->mc()->getChildByName("btnNext"));
  frames(1);
  tap(*popup->mc()->getChildByName("btnNext"));
  EXPECT_TRUE(popupOpen());
  EXPECT_TRUE(game->hearsPopup());
  EXPECT_TRUE(hub->loads.empty());
  EXPECT_FALSE(game->isGameOut);
  popup->gotoAndStop(drawn);
  frames(1);

  // Retry: a new game with the same controller, the intro again, fresh counts and 90 seconds.
  auto controller = root->mClip();
  tap(*popup->mc()->getChildByName("btnRetry"));
  EXPECT_FALSE(popupOpen());
  EXPECT_EQ(root->mClip(), controller);
  EXPECT_FALSE(game->isGameOut);
  EXPECT_TRUE(game->introShown());
  EXPECT_EQ(game->questionsFinished(), 0);
  EXPECT_EQ(game->goodAnswers(), 0);
  EXPECT_EQ(panelText("txtTime"), "90");
  EXPECT_EQ(panelText("txtDone"), "3");
  EXPECT_EQ(rootClip("mcBgm")->currentFrameLabel(), "ready");
  toFirstQuestion();
  EXPECT_EQ(rootClip("mcBgm")->latestLabel(), "view");  // the music starts with the first question again
  choose(false);
  choose(false);
  choose(false);
  choose(true);
  choose(true);
  ASSERT_TRUE(popupOpen());
  EXPECT_EQ(popup->currentFrameLabel(), "default");

  // Exit: the hub's menu, once; every sound stopped.
  tap(*popup->mc()->getChildByName("btnExit"));
  EXPECT_TRUE(game->isGameOut);
  EXPECT_EQ(hub->loads, (std::vector<std::string>{"0"}));
  EXPECT_FALSE(root->isPlay);
  EXPECT_EQ(game->narrator().narrationChannel(), nullptr);
  EXPECT_FALSE(panel->counting());
  EXPECT_FALSE(popup->visible());
  EXPECT_FALSE(game->hearsPopup() || game->routesClicks());
}

TEST_F(WordPracticeTest, TheOutButtonLeavesFromAnyStateButTheEndPopup) {
  struct Case {
    const char* state;
    std::function<void()> reach;
  } cases[] = {
      {"the intro", [] {}},
      {"waiting for start", [this] { tap(named("mcSkip")); }},
      {"the opening",
       [this] {
         tap(named("mcSkip"));
         tap(inSubject("btnStart"));
         frames(10);
       }},
      {"a question open", [this] { toFirstQuestion(); }},
      {"a card's reveal",
       [this] {
         toFirstQuestion();
         tap(*card(0));
         frames(5);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    open();
    c.reach();
    tap(named("btnOut"));
    EXPECT_TRUE(game->isGameOut);
    EXPECT_EQ(hub->loads, (std::vector<std::string>{"0"}));
    EXPECT_FALSE(game->introShown());
    EXPECT_FALSE(panel->counting());
    EXPECT_FALSE(subject->visible());
    frames(300);  // nothing of the game goes on
    EXPECT_EQ(hub->loads.size(), 1u);
    EXPECT_FALSE(habits::isPlay(rootClip("mcBgm")));
  }
}

TEST_F(WordPracticeTest, TheHostExitCommandLeavesAsTheOutButtonDoes) {
  open();
  toFirstQuestion();
  moa::content::DorvanEvent exit(moa::content::DorvanEvent::EXIT_CONTENTS);
  root->dispatchEvent(exit);
  EXPECT_TRUE(game->isGameOut);
  EXPECT_EQ(hub->loads, (std::vector<std::string>{"0"}));
}

// Pause and resume by the host commands; a repeated pause changes nothing, and a resume starts only what
// the pause stopped.
TEST_F(WordPracticeTest, APauseTwiceIsOnePauseAndTheResumeStartsOnlyWhatWasRunning) {
  open();
  toFirstQuestion();
  const int fps = static_cast<int>(stage->frameRate());
  frames(fps);
  root->fnDeActivity(nullptr);
  root->fnDeActivity(nullptr);
  const int left = panel->secondsLeft();
  EXPECT_FALSE(panel->counting());
  frames(5 * fps);
  EXPECT_EQ(panel->secondsLeft(), left);
  root->fnActivity(nullptr);
  EXPECT_TRUE(panel->counting());
  EXPECT_TRUE(rootClip("mcBgm")->isPlaying());
  frames(2 * fps);
  EXPECT_LT(panel->secondsLeft(), left);

  // Paused during a card's reveal: the reveal holds, and the count stays off until the feedback ends.
  tap(*card((game->answer() + 1) % 3));
  frames(3);
  root->fnDeActivity(nullptr);
  const int revealFrame = card((game->answer() + 1) % 3)->currentFrame();
  frames(30);
  EXPECT_EQ(card((game->answer() + 1) % 3)->currentFrame(), revealFrame);
  root->fnActivity(nullptr);
  root->fnActivity(nullptr);
  EXPECT_FALSE(panel->counting());
  ASSERT_TRUE(until([&] { return game->cardsWired(); }));
  EXPECT_TRUE(panel->counting());
}

// The device back key: the hub strips the module and loads its menu; `out` does not run, and nothing of
// the activity goes on.
TEST_F(WordPracticeTest, TheBackKeyBringsTheMenuBackAndTheActivityEndsWhole) {
  // The hub loads its children through the global registry.
  moa::registerModules(ModuleRegistry::global());
  auto player = std::make_shared<ContentLoader>();
  stage->addChild(player);
  player->load(ModulePath::build("STUDY/ensp", "sound=2"));
  for (int i = 0; i < 5 && !player->content(); ++i) frames(1);
  auto study = std::dynamic_pointer_cast<moa::hubs::StudyHub>(player->content());
  ASSERT_TRUE(study);
  study->setMain(stage);
  study->contentsStart();
  frames(3);
  study->loadContents("7");
  frames(3);
  auto activity = std::dynamic_pointer_cast<EN_C_05>(study->contentLoader()->content());
  ASSERT_TRUE(activity);
  auto controller = std::dynamic_pointer_cast<WordsPracticeClip>(activity->mClip());
  ASSERT_TRUE(controller);
  int completes = 0;
  controller->on(WordsPracticeClip::kComplete, [&](Event&) { ++completes; });
  std::weak_ptr<EN_C_05> weakRoot = activity;
  std::weak_ptr<WordsPracticeClip> weakGame = controller;
  activity.reset();
  controller.reset();
  frames(100);
  study->backKey();
  frames(3);
  EXPECT_EQ(study->currentState(), "0");
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(weakRoot.expired());  // unloaded whole: no tick, timer, tween or sound of it is left
  EXPECT_TRUE(weakGame.expired());
  player->unload();
  frames(1);
}

}  // namespace
// A retry that cuts the popup's feedback short: in the next game a pause holds the narration, and a
// resume leaves the hidden popup's feedback where the cut left it.
TEST_F(WordPracticeTest, APauseAfterARetryThatCutTheFeedbackHoldsTheNarrationAndNotThePopup) {
  open();
  toFirstQuestion();
  for (int q = 0; q < 3; ++q) choose(true);
  ASSERT_TRUE(popupOpen());
  ASSERT_TRUE(game->endPopOpen());
  tap(*popup->mc()->getChildByName("btnRetry"));
  ASSERT_FALSE(popupOpen());
  toFirstQuestion();
  frames(2);
  const auto& channel = game->narrator().narrationChannel();
  ASSERT_TRUE(channel && channel->playing());

  root->fnDeActivity(nullptr);
  EXPECT_FALSE(channel->playing());
  root->fnActivity(nullptr);
  EXPECT_TRUE(channel->playing());
  ASSERT_TRUE(popup->mc());
  EXPECT_FALSE(popup->mc()->isPlaying());
  frames(120);
  EXPECT_EQ(popup->mc()->currentFrame(), 1);
}

}  // namespace contenttest
