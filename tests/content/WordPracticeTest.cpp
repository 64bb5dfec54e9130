#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "WordPracticeTestSupport.h"
#include "content/lib/DorvanEvent.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/sound/Mixer.h"

namespace contenttest {
namespace {

// Every name the module's code uses is in its packaged library, with its files.
TEST_F(WordPracticeTest, TheLibraryHoldsEveryNameFrameAndLabelTheModuleUses) {
  std::string error;
  auto lib = SymbolLibrary::load(kAssets + "/modules/STUDY/EN/EN_C_05/EN_C_05.json", &error);
  ASSERT_TRUE(lib) << error;
  EXPECT_TRUE(lib->missingFiles().empty());
  const Symbol* rootSym = lib->find(lib->rootSymbol());
  ASSERT_TRUE(rootSym);
  auto placed = [&](const Symbol& s, const std::string& name) -> const Symbol* {
    for (const auto& p : s.timeline.placements)
      if (p.name == name) return lib->find(p.symbol);
    return nullptr;
  };
  for (const char* sound : {"ENC05_QSND0", "ENC05_QSND1", "ENC05_QSND2"}) {
    ASSERT_TRUE(lib->has(sound)) << sound;
    EXPECT_EQ(lib->find(sound)->kind, Symbol::Kind::Sound) << sound;
  }
  ASSERT_TRUE(lib->has(WordsPracticeClip::kIntro));
  EXPECT_EQ(lib->find(WordsPracticeClip::kIntro)->timeline.labelFrames.at("view"), 2);
  EXPECT_EQ(lib->find(WordsPracticeClip::kIntro)->timeline.frames, 161);

  // Root instances, their symbols, the labels and last scripted frames the code drives.
  struct Use {
    const char* instance;
    const char* symbol;
    std::vector<const char*> labels;
    int frames;  // at least
  } uses[] = {
      {"mcSubject", "Timeline_3", {}, 1},
      {"mcTimeAndScore", "WordsPractice_TimeScoreClip", {}, 1},
      {"mcTimeSound", "mcHurryUp_2", {}, 153},
      {"mcHurryUp", "mcHurryUp_2", {}, 153},
      {"mcGood0", "rightwrongsignal_Omv1_47", {"ready", "view"}, 60},
      {"mcGood1", nullptr, {"ready", "view"}, 60},
      {"mcBad0", "uuyugreiowe_6", {"ready", "view"}, 63},
      {"mcBad1", nullptr, {"ready", "view"}, 63},
      {"mcBgm", "bggmmmmm_1", {"ready", "view"}, 1356},
      {"mcErrorMessage", "aaaaaaaaaaaaaaaaaadfasd_51", {"ready", "view"}, 32},
      {"mcSkip", nullptr, {}, 1},
      {"btnOut", nullptr, {}, 1},
      {"mcEndPop",
       "mc_56",
       {"default", "good0", "good1", "good2", "good3", "good4", "good5", "good6", "good7"},
       10},
  };
  for (const auto& u : uses) {
    const Symbol* s = placed(*rootSym, u.instance);
    ASSERT_TRUE(s) << u.instance;
    if (u.symbol) {
      EXPECT_EQ(s->name, u.symbol) << u.instance;
    }
    for (const char* label : u.labels)
      EXPECT_TRUE(s->timeline.labelFrames.count(label)) << u.instance << " " << label;
    EXPECT_GE(s->timeline.frames, u.frames) << u.instance;
  }
  const Symbol* subjectSym = placed(*rootSym, "mcSubject");
  for (const char* child :
       {"btnStart", "mcGuide", "mcChar", "mcViewer", "btnReplay", "mcAns0", "mcAns1", "mcAns2"})
    EXPECT_TRUE(placed(*subjectSym, child)) << child;
  EXPECT_EQ(placed(*subjectSym, "mcViewer")->timeline.frames, 3);
  const Symbol* character = placed(*subjectSym, "mcChar");
  EXPECT_EQ(character->name, "aglyphSmith_Dubo_168");
  EXPECT_GE(character->timeline.frames, 107);
  const Symbol* cardSym = placed(*subjectSym, "mcAns0");
  EXPECT_EQ(cardSym->name, "MCglyphSmithwordCard_L_31");
  EXPECT_EQ(cardSym->timeline.frames, 26);
  for (const char* label : {"default", "hint", "show"})
    EXPECT_TRUE(cardSym->timeline.labelFrames.count(label));
  const Symbol* sub = placed(*cardSym, "mcSub");
  ASSERT_TRUE(sub);
  EXPECT_TRUE(placed(*sub, "txtSub") && placed(*sub, "txtHint"));
  const Symbol* panelSym = placed(*rootSym, "mcTimeAndScore");
  for (const char* text : {"txtTime", "txtDone", "txtTotal"}) EXPECT_TRUE(placed(*panelSym, text)) << text;

  // Each feedback frame of the popup holds its own `mc` with the buttons; the "good" ones are eight looks.
  const Symbol* pop = placed(*rootSym, "mcEndPop");
  std::set<std::string> goodLooks;
  for (const auto& [label, frame] : pop->timeline.labelFrames) {
    const Symbol* mc = nullptr;
    for (int index : pop->timeline.activeAt[static_cast<std::size_t>(frame)]) {
      const auto& p = pop->timeline.placements[static_cast<std::size_t>(index)];
      if (p.name == "mc") mc = lib->find(p.symbol);
    }
    ASSERT_TRUE(mc) << label;
    EXPECT_TRUE(placed(*mc, "btnRetry") && placed(*mc, "btnExit")) << label;
    EXPECT_GE(mc->timeline.frames, 90) << label;
    if (label != "default") goodLooks.insert(mc->name);
  }
  EXPECT_EQ(goodLooks.size(), 8u);
}

// A goto builds the target frame's children before it returns: each feedback frame's own `mc`.
// The right and wrong feedback, grown to full size, covers neither an answer card (with its hint glow)
// nor the picture's caption.
TEST_F(WordPracticeTest, FeedbackStaysClearOfTheAnswersAndTheCaption) {
  open();
  std::vector<std::pair<std::string, Rect>> answers;
  for (int i = 0; i < 3; ++i) {
    Rect r = card(i)->getBounds(root.get());
    // The hint's glow reaches 20 beyond the card's face.
    answers.emplace_back("card " + std::to_string(i), Rect{r.x - 20, r.y - 20, r.width + 40, r.height + 40});
  }
  auto viewer = subject->child<Clip>("mcViewer");
  ASSERT_TRUE(viewer);
  for (int f = 1; f <= 3; ++f) {
    viewer->gotoAndStop(f);
    auto caption = viewer->getChildByName("caption");
    ASSERT_TRUE(caption) << f;
    answers.emplace_back("caption " + std::to_string(f), caption->getBounds(root.get()));
  }
  for (const char* name : {"mcGood0", "mcGood1", "mcBad0", "mcBad1"}) {
    SCOPED_TRACE(name);
    auto fb = rootClip(name);
    ASSERT_TRUE(fb);
    fb->gotoAndStop(fb->totalFrames());
    for (const char* part : {"mark", "line"}) {
      auto p = fb->getChildByName(part);
      ASSERT_TRUE(p) << part;
      Rect b = p->getBounds(root.get());
      for (const auto& [what, r] : answers) EXPECT_FALSE(b.intersects(r)) << part << " covers " << what;
    }
    fb->gotoAndStop("ready");
  }
}

TEST_F(WordPracticeTest, TheEndPopupShowsEachVariantsOwnFeedbackAndCutsItOnHide) {
  open();
  // Each frame's feedback is held, so that no later one can take the address of one already let go.
  std::vector<std::shared_ptr<Clip>> seen;
  for (const char* label : {"default", "good0", "good3", "good7"}) {
    popup->gotoAndStop(label);
    auto mc = popup->mc();
    ASSERT_TRUE(mc) << label;
    EXPECT_TRUE(mc->getChildByName("btnRetry") && mc->getChildByName("btnExit")) << label;
    EXPECT_EQ(std::find(seen.begin(), seen.end(), mc), seen.end()) << label << " reused another frame's feedback";
    seen.push_back(mc);
  }

  int completes = 0;
  popup->on(events::kComplete, [&](Event&) { ++completes; });
  popup->DefaultFeed();
  EXPECT_EQ(popup->currentFrameLabel(), "default");
  EXPECT_EQ(popup->mc()->currentFrame(), 2);
  frames(20);
  popup->Hide();  // cut: back to frame 1, no completion
  EXPECT_EQ(popup->mc()->currentFrame(), 1);
  frames(200);
  EXPECT_EQ(completes, 0);
  popup->DefaultFeed();
  frames(100);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(popup->mc()->currentFrame(), 99);

  // GoodFeed draws each of the eight labels with about equal chance.
  std::map<std::string, int> counts;
  for (int i = 0; i < 800; ++i) {
    popup->GoodFeed();
    ++counts[popup->currentFrameLabel()];
    popup->Hide();
  }
  ASSERT_EQ(counts.size(), 8u);
  for (const auto& [label, n] : counts) {
    EXPECT_EQ(label.rfind("good", 0), 0u);
    EXPECT_GT(n, 60) << label;
    EXPECT_LT(n, 140) << label;
  }
}

// The start wait: the controller is built at the first tick at which `main` has a stage, never inside
// contentsStart, and once per load whether the root reaches the display before or after.
TEST_F(WordPracticeTest, TheControllerIsBuiltOnceAtTheFirstTickWithAStage) {
  struct Case {
    const char* name;
    bool hubOnStage;
  } cases[] = {{"the hub on the display", true}, {"the hub put on the display later", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto own = std::make_shared<ContentLoader>(ModulePath::kFolder, &registry);
    auto recording = std::make_shared<RecordingHub>();
    if (c.hubOnStage) stage->addChild(recording);
    own->load(ModulePath::build("STUDY/EN/EN_C_05"));
    for (int i = 0; i < 5 && !own->content(); ++i) frames(1);
    auto activity = std::dynamic_pointer_cast<EN_C_05>(own->content());
    ASSERT_TRUE(activity);
    activity->setMain(recording);
    activity->contentsStart();
    EXPECT_EQ(activity->mClip(), nullptr);  // not inside contentsStart
    EXPECT_TRUE(activity->waiting());
    if (!c.hubOnStage) {
      frames(5);
      EXPECT_EQ(activity->mClip(), nullptr);
      stage->addChild(recording);
    }
    frames(1);
    auto built = activity->mClip();
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(activity->waiting());
    recording->addChild(own);  // reaching the display later starts no second wait
    activity->contentsStart();
    frames(5);
    EXPECT_EQ(activity->mClip(), built);
    EXPECT_TRUE(std::dynamic_pointer_cast<WordsPracticeClip>(built)->introShown());
    own->unload();
    stage->removeChild(recording.get());
    frames(1);
  }
}

TEST_F(WordPracticeTest, TheTimePanelCountsOneSecondPerFrameRateOfTicks) {
  open();  // in its intro: the game does not use the panel yet
  const int fps = static_cast<int>(stage->frameRate());
  std::vector<std::pair<bool, std::string>> events;  // isTimeOut, time text at each "complete"
  panel->on(events::kComplete, [&](Event&) { events.emplace_back(panel->isTimeOut, panelText("txtTime")); });
  panel->Stop();
  panel->Init(12, 3);
  EXPECT_EQ(panelText("txtTime"), "12");
  EXPECT_EQ(panelText("txtDone"), "3");
  EXPECT_EQ(panelText("txtTotal"), "3");
  EXPECT_EQ(panelText("txtTimeShadow"), "12");
  EXPECT_FALSE(panel->isStart);

  panel->Start();
  frames(fps);
  EXPECT_EQ(panelText("txtTime"), "11");
  frames(fps / 2);
  panel->Pause();  // mid-second: the ticks already counted stay
  EXPECT_EQ(panel->ticksCounted(), fps / 2);
  frames(3 * fps);
  EXPECT_EQ(panelText("txtTime"), "11");
  EXPECT_TRUE(panel->isStart);
  panel->Resume();
  panel->Resume();  // twice acts once
  frames(fps - fps / 2 - 1);
  EXPECT_EQ(panelText("txtTime"), "11");
  frames(1);
  EXPECT_EQ(panelText("txtTime"), "10");
  EXPECT_EQ(events, (std::vector<std::pair<bool, std::string>>{{false, "10"}}));
  frames(10 * fps);
  EXPECT_EQ(events, (std::vector<std::pair<bool, std::string>>{{false, "10"}, {true, "0"}}));
  EXPECT_FALSE(panel->counting());
  panel->Resume();  // a count at 0 goes no further
  frames(3 * fps);
  EXPECT_EQ(panelText("txtTime"), "0");
  EXPECT_EQ(events.size(), 2u);

  panel->UpdateQuestionNum(3);
  EXPECT_EQ(panelText("txtDone"), "0");
  EXPECT_EQ(panelText("txtDoneShadow"), "0");
  panel->Init(90, 3);  // only Init restores the seconds
  EXPECT_EQ(panel->secondsLeft(), 90);
  EXPECT_FALSE(panel->isTimeOut);
}

TEST_F(WordPracticeTest, APanelWithoutShadowsWorksWithItsThreeTexts) {
  std::string error;
  auto data = SymbolLibrary::parse(
      R"({"name": "t", "symbols": {"p": {"kind": "clip", "children": [
         {"name": "txtTime", "text": "0"}, {"name": "txtDone", "text": "0"}, {"name": "txtTotal", "text": "0"}]}}})",
      "panel", ".", &error);
  ASSERT_TRUE(data) << error;
  auto lib = Library::fromData(data);
  lib->attachClass<WordsPractice_TimeScoreClip>("p");
  auto p = lib->createAs<WordsPractice_TimeScoreClip>("p");
  ASSERT_TRUE(p);
  stage->addChild(p);
  p->Init(90, 3);
  p->Start();
  frames(static_cast<int>(stage->frameRate()));
  p->UpdateQuestionNum(1);
  EXPECT_EQ(p->child<TextField>("txtTime")->text(), "89");
  EXPECT_EQ(p->child<TextField>("txtDone")->text(), "2");
  EXPECT_EQ(p->child<TextField>("txtTotal")->text(), "3");
}

}  // namespace
}  // namespace contenttest
