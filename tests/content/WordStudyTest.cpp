/*
 * Checks the word module around its two scenes: the packaged library, the start, the board with
 * its three words, the quiz lock, and the ways out. The first test reads the library file directly
 * and needs no running module; the others host the module in a recording hub and drive it by taps,
 * events and virtual frames. What the hub was asked to load shows whether a step left the module
 * or only closed a scene, and the game's two narrators show what is still sounding.
 */
#include <set>

#include "WordStudyTestSupport.h"
#include "content/lib/DorvanEvent.h"
#include "platform/assets/SymbolLibrary.h"

namespace contenttest {
namespace {

// Every instance, symbol, label, frame and sound the module's code uses is in its packaged library,
// with its files.
TEST_F(WordStudyTest, TheLibraryHoldsEveryNameFrameLabelAndSoundTheModuleUses) {
  std::string error;
  auto lib = SymbolLibrary::load(kAssets + "/modules/STUDY/EN/EN_C_11/EN_C_11.json", &error);
  ASSERT_TRUE(lib) << error;
  EXPECT_TRUE(lib->missingFiles().empty());
  const Symbol* rootSym = lib->find(lib->rootSymbol());
  ASSERT_TRUE(rootSym);
  // Finds the symbol behind a named instance on a symbol's timeline, or null when no placement has
  // that name. The first match decides if a name is placed more than once.
  auto placed = [&](const Symbol& s, const std::string& name) -> const Symbol* {
    for (const auto& p : s.timeline.placements)
      if (p.name == name) return lib->find(p.symbol);
    return nullptr;
  };
  // Sound names are built from the prefix the module itself holds, giving three feedback sounds
  // and, for each of the three words, one spoken word and one writing text: nine in all.
  const std::string prefix = EN_C_11::words().prefix;
  std::vector<std::string> sounds = {prefix + "_OK", prefix + "_NO", prefix + "_DELAY"};
  for (int n = 0; n < 3; ++n) {
    sounds.push_back(prefix + "_WORD" + std::to_string(n));
    sounds.push_back(prefix + "_Writing" + std::to_string(n));
  }
  for (const auto& sound : sounds) {
    ASSERT_TRUE(lib->has(sound)) << sound;
    EXPECT_EQ(lib->find(sound)->kind, Symbol::Kind::Sound) << sound;
  }

  // One row per instance the code reaches by name. A null `symbol` leaves the symbol's name
  // unchecked; labels and children must be present, though others may be there too.
  struct Use {
    const Symbol* holder;
    const char* instance;
    const char* symbol;
    std::vector<const char*> labels;
    int frames;  // at least
    std::vector<const char*> children;
  };
  const Symbol* studySym = placed(*rootSym, "mcSceneStudy");
  const Symbol* quizSym = placed(*rootSym, "mcSceneQuiz");
  // Must hold before the table is built, since its rows keep these pointers as holders and the
  // loop dereferences them.
  ASSERT_TRUE(studySym && quizSym);
  const std::vector<Use> uses = {
      {rootSym, "mcWord0", nullptr, {"ready", "view"}, EN_C_11::kViewEnd, {}},
      {rootSym, "mcWord1", nullptr, {"ready", "view"}, EN_C_11::kViewEnd, {}},
      {rootSym, "mcWord2", nullptr, {"ready", "view"}, EN_C_11::kViewEnd, {}},
      {rootSym, "btnStudy", nullptr, {"ready"}, 1, {}},
      {rootSym, "btnQuiz", nullptr, {}, 2, {}},
      {rootSym, "btnOut", "btnOut_43", {}, 1, {}},
      {rootSym, "mcDepth", nullptr, {}, 1, {}},
      {rootSym, "mcDimm", nullptr, {}, 1, {}},
      {rootSym, "mcSceneStudy", "QIR47_mcSceneStudy", {"ready", "view", "end"}, 219, {}},
      {rootSym, "mcSceneQuiz", "QIR47_mcSceneQuiz", {}, 1, {}},
      {studySym, "mcImg", nullptr, {"ready", "view"}, EN_C_11::kViewEnd, {"mc"}},
      {studySym, "mcWordE_black", nullptr, {"ready", "view"}, EN_C_11::kViewEnd, {"mc"}},
      {studySym, "mcWordE_pink", nullptr, {"ready", "view"}, EN_C_11::kViewEnd, {"mc"}},
      {studySym, "mcWordPinkMask", nullptr, {"ready", "view"}, EN_C_11::kViewEnd, {}},
      {studySym, "mcWordK", nullptr, {"ready", "view"}, EN_C_11::kViewEnd, {"mc"}},
      {studySym, "mcWriting", nullptr, {"ready", "view"}, EN_C_11::kViewEnd, {"mc"}},
      {studySym, "btnPlayPause", nullptr, {}, 2, {}},
      {studySym, "btnKor", nullptr, {}, 2, {}},
      {studySym, "mcStudyEndPop", nullptr, {}, 1, {"btnQuizGo", "btnReStudy", "btnStudyOut"}},
      {quizSym, "mcBox0", "mcSceneQuiz_box_50", {"ready", "ok", "no", "answer"}, 90, {"mcTf"}},
      {quizSym, "mcBox3", "mcSceneQuiz_box_50", {"ready", "ok", "no", "answer"}, 90, {"mcTf"}},
      {quizSym, "mcGauge", "mcSceneQuiz_Gauge_47", {"ready"}, 262, {}},
      {quizSym, "mcImg", nullptr, {"ready", "view"}, EN_C_11::kViewEnd, {"mc"}},
      {quizSym, "btnQuizOut", nullptr, {}, 1, {}},
      {quizSym, "mcOutPop", nullptr, {"ready", "view"}, 2, {"btnQuizResume", "btnQuizOut"}},
      {quizSym, "mcQuizEndPop", nullptr, {}, 1, {"tfGood", "tfBad", "btnReQuiz", "btnQuizOut"}},
  };
  for (const auto& u : uses) {
    const Symbol* s = placed(*u.holder, u.instance);
    ASSERT_TRUE(s) << u.instance;
    if (u.symbol) {
      EXPECT_EQ(s->name, u.symbol) << u.instance;
    }
    for (const char* label : u.labels)
      EXPECT_TRUE(s->timeline.labelFrames.count(label)) << u.instance << " " << label;
    // A lower bound, because the code addresses frames up to this number and a longer timeline
    // does no harm.
    EXPECT_GE(s->timeline.frames, u.frames) << u.instance;
    for (const char* c : u.children) EXPECT_TRUE(placed(*s, c)) << u.instance << "." << c;
  }
  // The study's cue frames carry their labels.
  std::set<std::string> cues;
  // Apart from "end", a cue label has to contain its own frame number: one called "writing78"
  // passes on frame 78 and fails on 79. Cutting it at the first digit leaves the kind, "writing";
  // a label without digits is kept whole.
  for (const auto& [label, frame] : studySym->timeline.labelFrames) {
    if (label == "ready" || label == "view") continue;
    EXPECT_TRUE(label == "end" || label.find(std::to_string(frame)) != std::string::npos) << label;
    cues.insert(label.substr(0, label.find_first_of("0123456789")));
  }
  // Being a set, it holds a kind once however many frames carry it, so this checks which kinds
  // exist and not how many cues there are.
  EXPECT_EQ(cues, (std::set<std::string>{"word", "lastWord", "writing", "end"}));
  // One picture and one writing frame per word, each writing frame with its Korean overlay.
  EXPECT_EQ(placed(*placed(*studySym, "mcImg"), "mc")->timeline.frames, 3);
  const Symbol* writingFrames = placed(*placed(*studySym, "mcWriting"), "mc");
  EXPECT_EQ(writingFrames->timeline.frames, 3);
  EXPECT_TRUE(placed(*writingFrames, "mcKor"));
  const Symbol* tfSym = placed(*placed(*quizSym, "mcBox0"), "mcTf");
  EXPECT_EQ(tfSym->timeline.frames, 2);
  EXPECT_TRUE(placed(*tfSym, "tf"));
}

TEST_F(WordStudyTest, StartsOnTheBoardWithTheWordsHandedOverAndTheQuizLocked) {
  open();
  EXPECT_EQ(game->prefix(), "EN_C_11");
  EXPECT_FALSE(game->isGameOut);
  EXPECT_FALSE(game->quizUnlocked());
  EXPECT_FALSE(study->visible());
  EXPECT_FALSE(quiz->visible());
  EXPECT_EQ(studyNumber(), "5");
  EXPECT_EQ(quizNumber(), "28");
  for (int n = 0; n < 3; ++n) EXPECT_EQ(rootClip("mcWord" + std::to_string(n))->currentFrameLabel(), "ready");
  EXPECT_TRUE(rootClip("btnStudy")->isPlaying());
  // The controller is built once per load: later ticks and a second start change nothing.
  auto first = root->mClip();
  // `first` keeps the old controller alive, so a rebuilt one could not turn up at the same address
  // and pass the comparison.
  root->contentsStart();
  frames(3);
  EXPECT_EQ(root->mClip(), first);
}

TEST_F(WordStudyTest, TheStartWaitBeginsOnlyFromContentsStartNotOnTheDisplay) {
  // Hosted by hand up to the point before the start, because the states in between are what is
  // checked: loaded and on the stage, but not yet started.
  loader = std::make_shared<ContentLoader>(ModulePath::kFolder, &registry);
  hub = std::make_shared<RecordingHub>();
  stage->addChild(hub);
  hub->addChild(loader);
  loader->load(ModulePath::build("STUDY/EN/EN_C_11", ""));
  for (int i = 0; i < 5 && !loader->content(); ++i) frames(1);
  auto loaded = std::dynamic_pointer_cast<EN_C_11>(loader->content());
  ASSERT_TRUE(loaded);
  ASSERT_TRUE(loaded->stage());
  loaded->setMain(hub);
  // Several ticks on the display without a start, to show that being on the stage does not begin
  // the wait.
  frames(5);
  EXPECT_FALSE(loaded->mClip());
  EXPECT_FALSE(loaded->waiting());
  loaded->contentsStart();
  // Never inside contentsStart itself: at the next tick.
  EXPECT_FALSE(loaded->mClip());
  frames(1);
  ASSERT_TRUE(loaded->mClip());
  EXPECT_EQ(std::static_pointer_cast<VocalisClip>(loaded->mClip())->prefix(), "EN_C_11");
}

TEST_F(WordStudyTest, ATappedWordSpeaksAnimatesAndIsDrawnOverTheOthers) {
  open();
  auto word = [&](int n) { return rootClip("mcWord" + std::to_string(n)); };
  // The tapped word must end up directly beneath this marker. Moving a word within the list leaves
  // the marker's own index unchanged, so one reading serves for all cases.
  const int depthAt = root->getChildIndex(root->getChildByName("mcDepth").get());
  struct Case {
    int tapped;
    // How long the word plays before the next tap. The second case allows no frames and the third
    // taps the same word again, so a restart of a word just begun is covered too.
    int framesAfter;
  } cases[] = {{1, 5}, {0, 0}, {0, 6}, {2, 3}};
  for (const auto& c : cases) {
    tap(*word(c.tapped));
    SCOPED_TRACE(c.tapped);
    // A narration still playing is cut: only the new word sounds.
    EXPECT_EQ(narration(), "EN_C_11_WORD" + std::to_string(c.tapped));
    EXPECT_EQ(word(c.tapped)->currentFrame(), 2);
    EXPECT_TRUE(word(c.tapped)->isPlaying());
    for (int n = 0; n < 3; ++n)
      if (n != c.tapped) {
        EXPECT_EQ(word(n)->currentFrameLabel(), "ready") << n;
      }
    EXPECT_EQ(root->getChildIndex(word(c.tapped).get()), depthAt - 1);
    EXPECT_EQ(root->getChildIndex(root->getChildByName("mcDepth").get()), depthAt);
    frames(c.framesAfter);
  }
  // Nothing interrupts the last tapped word, so it plays through and stops on its final frame.
  EXPECT_TRUE(until([&] { return !word(2)->isPlaying(); }));
  EXPECT_EQ(word(2)->currentFrame(), EN_C_11::kViewEnd);
}

// The quiz lock, by what the learner did before tapping the quiz button.
TEST_F(WordStudyTest, TheQuizButtonOpensTheQuizOnlyOnceTheFirstWordHasBeenStudied) {
  struct Case {
    const char* what;
    std::function<void()> before;
    bool unlocked;
  };
  const Case cases[] = {
      {"nothing studied", [] {}, false},
      {"study closed before the first word's end",
       [&] {
         openStudy();
         // Well into the first word's run but short of its end at frame 219, so a study closed
         // here must leave the quiz locked.
         ASSERT_TRUE(untilStudyFrame(150));
         tapRoot("btnOut");
       },
       false},
      {"study closed after the first word's end",
       [&] {
         openStudy();
         // The id moves to 1 when the first word's run has ended, which is the moment that unlocks
         // the quiz.
         ASSERT_TRUE(until([&] { return study->GetId() == 1; }, 6000));
         tapRoot("btnOut");
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    c.before();
    ASSERT_FALSE(study->visible());
    EXPECT_EQ(game->quizUnlocked(), c.unlocked);
    tapRoot("btnQuiz");
    EXPECT_EQ(quiz->visible(), c.unlocked);
  }
}

TEST_F(WordStudyTest, TheOutButtonFirstClosesTheStudyThenLeavesToTheMenu) {
  open();
  openStudy();
  ASSERT_TRUE(untilStudyFrame(40));
  // Paused with a pause narration going: both players sound nothing after the close.
  tapStudy("btnPlayPause");
  // Content taps speak only while the study is paused, so the pause has to come first. The main
  // narrator is then halted in mid-word and the pause narrator is playing, and the close has to
  // clear both.
  tapStudy("mcImg");
  ASSERT_TRUE(game->pauseNarrating());
  tapRoot("btnOut");
  EXPECT_FALSE(study->visible());
  EXPECT_FALSE(game->pauseNarrating());
  EXPECT_EQ(game->narrator().narrationChannel(), nullptr);
  EXPECT_EQ(game->pauseNarrator().narrationChannel(), nullptr);
  EXPECT_EQ(studyNumber(), "5");
  EXPECT_FALSE(study->IsPause());
  EXPECT_FALSE(game->isGameOut);
  // The first tap only closed the study. The same button pressed again from the board is what asks
  // the hub for the menu.
  EXPECT_TRUE(hub->loads.empty());

  tap(*rootClip("mcWord2"));
  // Makes sure something is sounding, or the silence checked after leaving would prove nothing.
  ASSERT_GT(Mixer::playingCount(), 0);
  tapRoot("btnOut");
  EXPECT_TRUE(game->isGameOut);
  EXPECT_EQ(Mixer::playingCount(), 0);
  EXPECT_EQ(hub->loads, (std::vector<std::string>{"0"}));
  EXPECT_FALSE(root->isPlay);
  // The board takes no more taps once left.
  tap(*rootClip("mcWord1"));
  // The name of the last word spoken remains after its sound has stopped, so still reading word 2
  // shows that the tap on word 1 did not reach the narrator.
  EXPECT_EQ(narration(), "EN_C_11_WORD2");
  EXPECT_EQ(Mixer::playingCount(), 0);
}

TEST_F(WordStudyTest, HostCommandsAndTheDimLeaveOrChangeNothingAsTheyShould) {
  open();
  // The dim sends its stage message with the root; nothing answers it.
  int messages = 0;
  auto heard = stage->on(moa::content::DorvanEvent::MESSAGE_DIMM_BOOK, [&](Event&) { ++messages; });
  tapRoot("mcDimm");
  EXPECT_EQ(messages, 1);
  EXPECT_FALSE(game->isGameOut);
  EXPECT_TRUE(hub->loads.empty());
  // Forwarded to a controller that does nothing with them: a study run and its narration go on.
  openStudy();
  ASSERT_TRUE(untilStudyFrame(32));
  ASSERT_TRUE(game->narrator().narrationChannel());
  for (bool deactivate : {true, false}) {
    SCOPED_TRACE(deactivate ? "fnDeActivity" : "fnActivity");
    const int at = study->currentFrame();
    // Both commands go through the root while the study runs. Were either to pause it, the
    // timeline would not be exactly two frames further on below.
    deactivate ? root->fnDeActivity(nullptr) : root->fnActivity(nullptr);
    EXPECT_FALSE(game->isGameOut);
    EXPECT_FALSE(study->IsPause());
    EXPECT_TRUE(game->narrator().narrationChannel()->playing());
    frames(2);
    EXPECT_EQ(study->currentFrame(), at + 2);
  }
  EXPECT_TRUE(hub->loads.empty());
  // EXIT_CONTENTS runs `out`, which returns once; the root's own handler asks for the menu too.
  moa::content::DorvanEvent exit(moa::content::DorvanEvent::EXIT_CONTENTS);
  root->dispatchEvent(exit);
  EXPECT_TRUE(game->isGameOut);
  // Two requests for the menu from one event: one from the controller's `out` and one from the
  // root's handler.
  EXPECT_EQ(hub->loads, (std::vector<std::string>{"0", "0"}));
}

TEST_F(WordStudyTest, RemovedHostListenersHearNothing) {
  open();
  // Takes away both listeners that the exit event reaches in the test above, so the same event now
  // neither ends the game nor asks the hub for the menu.
  root->fnRemoveEventListener(nullptr);
  moa::content::DorvanEvent exit(moa::content::DorvanEvent::EXIT_CONTENTS);
  root->dispatchEvent(exit);
  EXPECT_FALSE(game->isGameOut);
  EXPECT_TRUE(hub->loads.empty());
}

}  // namespace
}  // namespace contenttest
