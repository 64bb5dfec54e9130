/*
 * Loads the packaged intro through the content loader, turns frames, taps and drags, and checks
 * what is shown, played and sent back. The fixture's load() acts as the host: it counts close
 * events in closes and keeps the param of the latest one. The tests then run the logo to its
 * decision frame, where the survey value either closes the intro or arms the questions. From there
 * taps on an age, a choice and the start button lead to one close event carrying both answers. The
 * path helpers assume that load() has filled intro, logo, strip, choice and start.
 */
#include <filesystem>
#include <optional>

#include "ContentTestSupport.h"
#include "content/Modules.h"
#include "content/intro/entry.h"
#include "content/lib/SoundEffectManager.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/display/TextField.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ContentLoader.h"
#include "platform/loader/HostEvent.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundData.h"
#include "platform/sound/SoundSystem.h"

namespace contenttest {
namespace {

using moa::intro::entry;
using moa::Utils::SoundEffectManager;

// The logo's frame on which the intro closes or asks its questions: about 3.4 s at 30 frames a second,
// which the README and the scripts count on. Held here, not taken from the module.
constexpr int kDecisionFrame = 101;

// The intro loaded from the packaged asset tree and hosted as the intro player does it: `main` set to the
// stage, then contentsStart, then a listener for "_closeContent" on the root.
class IntroTest : public StageTest {
 protected:
  void SetUp() override {
    // The skip comes before anything is created, so a skipped test reaches TearDown with loader
    // still null.
    if (!std::filesystem::exists(kAssets + "/modules/entry.mod")) GTEST_SKIP() << "no packaged asset tree";
    sound::initialise(sound::Backend::Headless);
    AssetFiles::setCurrent(std::make_shared<AssetFiles>(kAssets));
    moa::registerModules(registry);
    loader = std::make_shared<ContentLoader>(ModulePath::kFolder, &registry);
    stage->addChild(loader);
  }
  void TearDown() override {
    // TearDown also runs after a skipped SetUp, hence the null check. The unload and one more
    // frame come before the asset files are withdrawn.
    if (loader) loader->unload();
    frames(1);
    AssetFiles::setCurrent(nullptr);
  }

  void load(const std::string& query) {
    // The listener is attached before load() is called, so the completion cannot be missed however
    // soon it comes.
    loader->on(events::kComplete, [this](Event&) {
      auto root = loader->content();
      if (root->declaresMain()) {
        root->setMain(stage);
        root->contentsStart();
      }
      // Attaching this after contentsStart loses no event, since the intro closes at its decision
      // frame at the earliest, about a hundred frames later.
      root->on(HostEvent::kCloseContent, [this](Event& e) {
        ++closes;
        param = HostEvent::paramOf(e);
      });
    });
    loader->load(ModulePath::build("entry", query));
    // The content arrives on a later frame. Five turns are the limit, and the loop ends as soon as
    // the content is there.
    for (int i = 0; i < 5 && !loader->content(); ++i) frames(1);
    ASSERT_TRUE(loader->content()) << "the intro did not load";
    // The cast also proves that the registry built the intro's own class and not a plain module
    // root.
    intro = std::dynamic_pointer_cast<entry>(loader->content());
    ASSERT_TRUE(intro);
    logo = intro->child<Clip>("_intro");
    strip = intro->child<moa::content::DragStrip>("m_Age");
    choice = intro->child<Container>("m_Choice");
    start = intro->getChildByName("b_start");
    ASSERT_TRUE(logo && strip && choice && start);
  }
  // Frame turns until the logo stands on `frame`.
  void untilLogoFrame(int frame) {
    // The loop ends at the frame, when the logo stops, or after 400 turns, so a logo that stands
    // still fails the check below and does not hang the run. Frame 2 to frame 101 takes about 99
    // turns.
    for (int i = 0; i < 400 && logo->currentFrame() < frame && logo->isPlaying(); ++i) frames(1);
    ASSERT_EQ(logo->currentFrame(), frame);
  }
  // Through the logo and the fade, to the questions.
  void toQuestions() {
    untilLogoFrame(kDecisionFrame);
    ASSERT_TRUE(intro->asking());
    // The fade is part way after 250 and finished by 550, as the first-run test checks, so 600
    // leaves a margin.
    wait(600);
  }
  // Items count from 1 to 13, so k is the age itself.
  DisplayObject& item(int k) { return *strip->item(k); }
  DisplayObject& button(int n) { return *choice->getChildByName("btn" + std::to_string(n)); }
  // Drags the strip up to its bound and lets it settle.
  void pushStripUp() {
    Point p = middle(item(5));
    pointer.press(p.x, p.y);
    // Ten steps of 40 carry the finger 400 up, one frame for each, so the strip moves as under a
    // real drag. The strip may still be catching up at the release, which the last loop waits out.
    for (int i = 1; i <= 10; ++i) {
      pointer.move(p.x, p.y - 40 * i);
      frames(1);
    }
    pointer.release(p.x, p.y - 400);
    for (int i = 0; i < 100 && strip->following(); ++i) frames(1);
  }

  ModuleRegistry registry;
  ContentLoaderPtr loader;
  std::shared_ptr<entry> intro;
  ClipPtr logo;
  std::shared_ptr<moa::content::DragStrip> strip;
  std::shared_ptr<Container> choice;
  DisplayObjectPtr start;
  // Counted over the whole test, not for each load; a test that loads more than once has to reset
  // it.
  int closes = 0;
  // Stays null when the close event carries no param, which is how a returning learner is told
  // from one who answered.
  HostEvent::Param param;
};

TEST_F(IntroTest, PackageNamesEveryFileItsLibraryNeeds) {
  std::string error;
  auto lib = SymbolLibrary::load(kAssets + "/modules/entry/entry.json", &error);
  ASSERT_TRUE(lib) << error;
  EXPECT_TRUE(lib->missingFiles().empty());
  EXPECT_EQ(lib->rootSymbol(), "entry_main");
  for (const char* s : {"s_logo", "s_int", "list", "listBox", "listRow", "intro_logo", "mc_age"}) {
    EXPECT_TRUE(lib->has(s)) << s;
  }
  // A shorter timeline would end before the decision frame, and the intro would then neither close
  // nor ask.
  EXPECT_GE(lib->find("intro_logo")->timeline.frames, kDecisionFrame);
}

TEST_F(IntroTest, AReturningLearnerIsClosedAtTheLogosFrame101WithoutParam) {
  load("survey=1");
  EXPECT_TRUE(intro->started());
  EXPECT_TRUE(intro->b_inData);
  EXPECT_EQ(SoundEffectManager::PlayClassName(), "s_logo");
  EXPECT_EQ(SoundEffectManager::trackedCount(), 1u);
  untilLogoFrame(kDecisionFrame - 1);
  EXPECT_EQ(closes, 0);
  frames(1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(param, nullptr);
  EXPECT_FALSE(logo->isPlaying());
  EXPECT_FALSE(intro->asking());
  EXPECT_FALSE(strip->armed());
  EXPECT_EQ(SoundEffectManager::PlayClassName(), "s_logo");  // "s_int" never played
  // Full alpha shows that no fade was begun on the closing path.
  EXPECT_EQ(logo->alpha(), 1);
  frames(60);
  EXPECT_EQ(closes, 1);
}

// The value is compared as a number: "1.0" closes just as "1" does. Zero, another number, text, an
// empty value and a missing key all lead to the questions.
TEST_F(IntroTest, TheSurveyValueDecides) {
  struct Case {
    const char* query;
    bool closes;
  };
  const Case cases[] = {{"survey=1", true},    {"survey=1.0", true}, {"survey=0", false}, {"", false},
                        {"survey=abc", false}, {"survey=2", false},  {"survey=", false},  {"other=1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    closes = 0;
    // Each case gets a fresh loader, because load() adds a completion listener every time and a
    // reused loader would run the old ones too.
    loader = std::make_shared<ContentLoader>(ModulePath::kFolder, &registry);
    stage->addChild(loader);
    load(c.query);
    untilLogoFrame(kDecisionFrame);
    EXPECT_EQ(closes, c.closes ? 1 : 0);
    EXPECT_EQ(intro->asking(), !c.closes);
    loader->unload();
    stage->removeChild(loader.get());
    frames(1);
  }
}

TEST_F(IntroTest, AFirstRunAsksAfterTheLogo) {
  load("survey=0");
  for (int k = 1; k <= 13; ++k) {
    auto ttt = strip->item(k)->child<TextField>("ttt");
    ASSERT_TRUE(ttt);
    EXPECT_EQ(ttt->text(), std::to_string(k) + " 세");
    // The label ignores the mouse so that a press lands on the item itself, which the hit test at
    // the end of this test relies on.
    EXPECT_FALSE(ttt->mouseEnabled());
  }
  // During the logo the questions take no taps.
  tap(item(5));
  tap(button(1));
  // An empty age and a choice of 0 both mean not answered yet.
  EXPECT_TRUE(intro->m_strAge.empty());
  EXPECT_EQ(intro->m_nChoIndex, 0);
  EXPECT_FALSE(strip->armed());

  untilLogoFrame(kDecisionFrame);
  EXPECT_TRUE(intro->asking());
  EXPECT_FALSE(logo->isPlaying());
  EXPECT_TRUE(strip->armed());
  EXPECT_EQ(strip->main().get(), stage.get());
  EXPECT_EQ(SoundEffectManager::PlayClassName(), "s_int");
  EXPECT_EQ(closes, 0);
  wait(250);
  EXPECT_GT(logo->alpha(), 0);
  EXPECT_LT(logo->alpha(), 1);
  wait(300);
  EXPECT_EQ(logo->alpha(), 0);
  // Once faded out, the logo no longer takes the pointer from the items.
  EXPECT_EQ(pointer.hitTest(middle(item(5)).x, middle(item(5)).y), &item(5));
}

TEST_F(IntroTest, TheQuestionSoundLeavesOtherSoundsPlaying) {
  load("survey=0");
  untilLogoFrame(kDecisionFrame - 1);
  // A tracked sound still playing when the questions come: the question sound is not played solo.
  auto earlier = SoundEffectManager::play(*intro, entry::kQuestionSound, false);
  ASSERT_TRUE(earlier);
  ASSERT_EQ(SoundEffectManager::trackedCount(), 1u) << "the logo sound has ended by now";
  frames(1);
  ASSERT_TRUE(intro->asking());
  EXPECT_EQ(SoundEffectManager::PlayClassName(), "s_int");
  EXPECT_EQ(SoundEffectManager::trackedCount(), 2u);
  EXPECT_EQ(Mixer::playingCount(), 2) << "the earlier sound was not stopped";
}

TEST_F(IntroTest, BothStartTriggersStartTheLogoOnce) {
  load("survey=0");
  // A second start would show up as a different logo frame or as a second logo sound.
  EXPECT_EQ(logo->currentFrame(), 2);  // started on the stage, then by the host: once
  EXPECT_EQ(SoundEffectManager::trackedCount(), 1u);
  intro->contentsStart();
  EXPECT_EQ(logo->currentFrame(), 2);
  EXPECT_EQ(SoundEffectManager::trackedCount(), 1u);
  EXPECT_EQ(Mixer::playingCount(), 1);
}

TEST_F(IntroTest, StartDoesNothingUntilBothAnswersAreSet) {
  load("survey=0");
  toQuestions();
  tap(*start);
  EXPECT_EQ(closes, 0);
  tap(item(3));
  EXPECT_EQ(intro->m_strAge, "03");
  tap(*start);
  EXPECT_EQ(closes, 0);
  tap(item(5));  // a second age replaces the first
  EXPECT_EQ(strip->item(3)->currentFrameLabel(), "default");
  EXPECT_EQ(strip->item(5)->currentFrameLabel(), "selected");
  tap(button(2));
  tap(button(1));  // and a second choice the first
  // Frame 2 is the chosen look and frame 1 the normal one, so choosing button 1 has to put button
  // 2 back.
  EXPECT_EQ(std::static_pointer_cast<Clip>(choice->getChildByName("btn1"))->currentFrame(), 2);
  EXPECT_EQ(std::static_pointer_cast<Clip>(choice->getChildByName("btn2"))->currentFrame(), 1);
  EXPECT_EQ(intro->m_nChoIndex, 1);
  tap(*start);
  ASSERT_EQ(closes, 1);
  ASSERT_TRUE(param);
  // Age and choice each have two digits and a closing "#": age 5 with choice 1 gives "05#01#".
  EXPECT_EQ(param->get("data").text(), "05#01#");
}

TEST_F(IntroTest, TheChoiceButtonsStandOnTheirNormalFrameUntilChosen) {
  load("survey=0");
  toQuestions();
  // A button clip left playing would have moved off frame 1 within these turns.
  frames(3);
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    auto btn = std::static_pointer_cast<Clip>(choice->getChildByName("btn" + std::to_string(n)));
    EXPECT_EQ(btn->currentFrame(), 1);
    EXPECT_FALSE(btn->isPlaying());
  }
  tap(button(2));
  frames(3);
  EXPECT_EQ(std::static_pointer_cast<Clip>(choice->getChildByName("btn2"))->currentFrame(), 2);
  EXPECT_EQ(std::static_pointer_cast<Clip>(choice->getChildByName("btn1"))->currentFrame(), 1);
}

TEST_F(IntroTest, AChoiceAloneSendsNothing) {
  load("");
  toQuestions();
  tap(button(2));
  EXPECT_EQ(intro->m_nChoIndex, 2);
  tap(*start);
  EXPECT_EQ(closes, 0);
  // The result stays empty while either answer is missing; a half-filled string is not produced.
  EXPECT_TRUE(intro->result().empty());
}

TEST_F(IntroTest, ADragOfTheStripRecordsNothingAndTheLastAgesAreReachedByIt) {
  load("survey=0");
  toQuestions();
  tap(item(4));
  ASSERT_EQ(intro->m_strAge, "04");
  // Item 13 lies below the screen until the strip is pushed up; the drag ends over an item.
  EXPECT_EQ(pointer.hitTest(middle(item(13)).x, middle(item(13)).y), stage.get());
  pushStripUp();
  EXPECT_EQ(strip->y(), strip->bottomY);
  EXPECT_EQ(intro->m_strAge, "04");
  EXPECT_EQ(strip->item(4)->currentFrameLabel(), "selected");
  // With the strip at its bound, item 13 has come onto the screen and a tap reaches it.
  tap(item(13));
  tap(button(2));
  tap(*start);
  ASSERT_EQ(closes, 1);
  ASSERT_TRUE(param);
  EXPECT_EQ(param->get("data").text(), "13#02#");
}

TEST_F(IntroTest, APressInTheGapsBetweenTheAgesStartsADragToo) {
  load("survey=0");
  toQuestions();
  // Between two rows, beside the labels, and between the last two (strip-local points).
  const Point gaps[] = {{160, 61}, {5, 317}, {315, 700}};
  for (Point gap : gaps) {
    SCOPED_TRACE(std::to_string(gap.x) + ", " + std::to_string(gap.y));
    // The points are turned into stage coordinates inside the loop, from where the strip stands at
    // that moment.
    Point p = strip->localToGlobal(gap);
    DisplayObject* hit = pointer.hitTest(p.x, p.y);
    ASSERT_NE(hit, nullptr);
    EXPECT_NE(hit, stage.get()) << "the strip takes the press";
    const double before = strip->y();
    pointer.press(p.x, p.y);
    for (int i = 1; i <= 5; ++i) {
      pointer.move(p.x, p.y - 20 * i);
      frames(1);
    }
    // The finger went up 100, but the strip may lag behind it, so a move of more than 20 is
    // enough.
    EXPECT_LT(strip->y(), before - 20) << "the strip follows the finger";
    pointer.release(p.x, p.y - 100);
    for (int i = 0; i < 100 && strip->following(); ++i) frames(1);
    // Back down to where it started, for the next case.
    Point q = middle(item(1));
    pointer.press(q.x, q.y);
    // Pulling 600 down is more than the strip can travel, so it stops at topY and the next gap is
    // tried from the same place.
    for (int i = 1; i <= 10; ++i) {
      pointer.move(q.x, q.y + 60 * i);
      frames(1);
    }
    pointer.release(q.x, q.y + 600);
    for (int i = 0; i < 100 && strip->following(); ++i) frames(1);
    EXPECT_EQ(strip->y(), strip->topY);
  }
  // A tap in a gap chooses no age.
  Point p = strip->localToGlobal({160, 61});
  tap(p.x, p.y);
  EXPECT_TRUE(intro->m_strAge.empty());
}

TEST_F(IntroTest, UnloadingStopsItsSounds) {
  load("survey=0");
  EXPECT_EQ(Mixer::playingCount(), 1);
  loader->unload();
  // No frame is turned after the unload, so the sound has to stop inside the call itself.
  EXPECT_EQ(Mixer::playingCount(), 0);
  frames(200);
  EXPECT_EQ(closes, 0);
}

TEST_F(IntroTest, TheAgeAndChoiceTables) {
  EXPECT_EQ(entry::ageLabel(1), "1 세");
  EXPECT_EQ(entry::ageLabel(13), "13 세");
  // Values are padded to two digits, 9 to "09", while labels are not.
  EXPECT_EQ(entry::ageValue(1), "01");
  EXPECT_EQ(entry::ageValue(9), "09");
  EXPECT_EQ(entry::ageValue(13), "13");
  EXPECT_EQ(entry::choiceValue(1), "01");
  EXPECT_EQ(entry::choiceValue(2), "02");
}

}  // namespace
}  // namespace contenttest
