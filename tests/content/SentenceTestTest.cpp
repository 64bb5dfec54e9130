// The English sentence test: its countdown and result sheet, its library against what the code uses, and
// the whole test on the virtual clock inside a recording hub.
#include <gtest/gtest.h>

#include <algorithm>

#include "HostedModule.h"
#include "content/activities/EN_C_10/EN_C_10.h"
#include "content/activities/EN_C_10/Quizbolt_MotionClip.h"
#include "content/activities/EN_C_10/Timeline_23.h"
#include "content/activities/EN_C_10/Timeline_55.h"
#include "content/activities/frame/ClipHabits.h"
#include "content/activities/frame/EndPopup.h"
#include "content/hubs/StudyHub.h"
#include "content/lib/DorvanEvent.h"
#include "content/menus/StripMenu.h"
#include "platform/display/TextField.h"
#include "platform/sound/Mixer.h"

namespace contenttest {
namespace {

using moa::activities::EN_C_10;
using moa::activities::EndPopup;
using moa::activities::Quizbolt_MotionClip;
using moa::activities::Timeline_23;
using moa::activities::Timeline_55;

const std::string kLibrary = kAssets + "/modules/STUDY/EN/EN_C_10/EN_C_10.json";

std::string textIn(const Container& box, const std::string& name) {
  auto t = box.child<TextField>(name);
  return t ? t->text() : "<none>";
}

// The classes are attached before any clip is made, since the tests ask for clips by their
// attached types. A failed load returns null, which callers have to check.
std::shared_ptr<Library> loadLibrary() {
  auto lib = Library::load(kLibrary);
  if (lib) EN_C_10::attachClasses(*lib);
  return lib;
}

// ---------------------------------------------------------------------------------------------------
// The drawn clips on their own.

class SentenceClipTest : public StageTest {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the bodies may rely on `lib`.
    if (!std::filesystem::exists(kLibrary)) GTEST_SKIP() << "no packaged asset tree";
    lib = loadLibrary();
    ASSERT_TRUE(lib);
  }
  std::string shown(const Timeline_23& t) { return textIn(t, "txtMinute") + ":" + textIn(t, "txtSecond"); }
  std::shared_ptr<Timeline_23> countdown() {
    auto t = lib->createAs<Timeline_23>("Timeline_23");
    stage->addChild(t);
    return t;
  }
  std::shared_ptr<Library> lib;
};

// Minutes and seconds are each padded to two digits: 61 is one minute and one second, shown as
// "01:01", and 600 gives "10:00". Thirty frames make one second of the countdown, so the 60 frames
// that follow would expose a count that Init had started.
TEST_F(SentenceClipTest, InitWritesMinutesAndSecondsToTheFieldsAndTheirShadows) {
  struct Case {
    int seconds;
    const char* shown;
  };
  for (const Case& c :
       {Case{300, "05:00"}, Case{59, "00:59"}, Case{61, "01:01"}, Case{0, "00:00"}, Case{600, "10:00"}}) {
    auto t = countdown();
    t->Init(c.seconds);
    EXPECT_EQ(shown(*t), c.shown) << c.seconds;
    EXPECT_EQ(textIn(*t, "txtMinuteShadow") + ":" + textIn(*t, "txtSecondShadow"), c.shown);
    EXPECT_FALSE(t->isPlay());
    frames(60);
    EXPECT_EQ(shown(*t), c.shown) << "Init does not start the count";
  }
}

TEST_F(SentenceClipTest, TheCountdownStepsEachSecondToZeroAndCompletesOnce) {
  auto t = countdown();
  int completes = 0;
  std::string atComplete;
  // The text is taken inside the handler to prove that the fields already read 00:00 when
  // "complete" is sent, not only after it.
  t->on(events::kComplete, [&](Event&) { ++completes, atComplete = shown(*t); });
  t->Init(300);
  t->Start();
  t->Start();  // a second Start counts at the same speed
  // seen[s] is the text after s whole seconds, with the starting text at index 0. seen[60] is
  // therefore "04:00", and the borrow from the minutes shows in seen[61], "03:59".
  std::vector<std::string> seen{shown(*t)};
  for (int s = 0; s < 300; ++s) {
    frames(30);
    seen.push_back(shown(*t));
  }
  EXPECT_EQ(seen[1], "04:59");
  EXPECT_EQ(seen[60], "04:00");
  EXPECT_EQ(seen[61], "03:59");
  EXPECT_EQ(seen[299], "00:01");
  EXPECT_EQ(seen[300], "00:00");
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << "second " << i;
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(atComplete, "00:00");
  EXPECT_FALSE(t->isPlay());
  frames(90);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(shown(*t), "00:00");
}

TEST_F(SentenceClipTest, PauseKeepsTheSecondAndItsTicksAndStopKeepsTheTicksForTheNextRun) {
  auto t = countdown();
  t->Init(300);
  t->Start();
  // 45 frames are 30 ticks for the first second and 15 of the next. Those 15 survive the pause, so
  // 14 more after Resume change nothing and the one after that completes the second.
  frames(45);  // one second and half of the next
  EXPECT_EQ(shown(*t), "04:59");
  t->Pause();
  EXPECT_TRUE(t->isPlay());
  frames(300);
  EXPECT_EQ(shown(*t), "04:59");
  t->Resume();
  frames(14);
  EXPECT_EQ(shown(*t), "04:59");
  frames(1);
  EXPECT_EQ(shown(*t), "04:58");
  frames(10);
  // Stop leaves its 10 ticks in place, and neither Init nor Start clears them. The next run
  // therefore needs only 20 frames for its first second.
  t->Stop();
  EXPECT_FALSE(t->isPlay());
  t->Init(300);
  t->Start();
  frames(20);  // the ten ticks left over end the first second early
  EXPECT_EQ(shown(*t), "04:59");
}

// Marks fill rows 1 to 5, and a row without a mark counts as wrong. Rows 6 to 10 were not asked
// and carry 10 points each, so the totals are 5 plus the number right, times 10: one right answer
// gives 6 and 60, five give 10 and 100.
TEST_F(SentenceClipTest, TheSheetShowsFiveMarkedRowsFiveExtraRowsAndTheTotals) {
  struct Case {
    const char* what;
    std::vector<bool> marks;
    int good;
    std::vector<int> frames;  // mcOX of rows 1..5
    std::vector<const char*> points;
    const char* right;
    const char* score;
  };
  const Case cases[] = {
      {"nothing marked", {}, 0, {2, 2, 2, 2, 2}, {"0", "0", "0", "0", "0"}, "5", "50"},
      {"two marked, one right", {true, false}, 1, {1, 2, 2, 2, 2}, {"10", "0", "0", "0", "0"}, "6", "60"},
      {"five right",
       {true, true, true, true, true},
       5,
       {1, 1, 1, 1, 1},
       {"10", "10", "10", "10", "10"},
       "10",
       "100"},
      {"none right",
       {false, false, false, false, false},
       0,
       {2, 2, 2, 2, 2},
       {"0", "0", "0", "0", "0"},
       "5",
       "50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto sheet = lib->createAs<Timeline_55>("Timeline_55");
    stage->addChild(sheet);
    sheet->Setting(c.marks, c.good);
    for (int i = 0; i < 10; ++i) {
      auto row = sheet->child<Container>("mcAns" + std::to_string(i));
      ASSERT_TRUE(row);
      EXPECT_EQ(textIn(*row, "txtNum"), std::to_string(i + 1));
      const int frame = row->child<Clip>("mcOX")->currentFrame();
      if (i < 5) {
        EXPECT_EQ(frame, c.frames[static_cast<size_t>(i)]) << "row " << i + 1;
        EXPECT_EQ(textIn(*row, "txtJumsu"), c.points[static_cast<size_t>(i)]) << "row " << i + 1;
      } else {
        EXPECT_EQ(frame, Timeline_55::kNotAsked);
        EXPECT_EQ(textIn(*row, "txtJumsu"), "10");
      }
    }
    EXPECT_EQ(textIn(*sheet, "txtNum"), "10");
    EXPECT_EQ(textIn(*sheet, "txtResult"), c.right);
    EXPECT_EQ(textIn(*sheet, "txtScore"), c.score);
    // The sheet is taken off again so that the next case has the stage to itself.
    stage->removeChild(sheet.get());
  }
}

TEST_F(SentenceClipTest, TheCompleteButtonAnswersOncePerSettingAndNotAfterReset) {
  auto sheet = lib->createAs<Timeline_55>("Timeline_55");
  stage->addChild(sheet);
  int completes = 0;
  sheet->on(events::kComplete, [&](Event&) { ++completes; });
  auto button = sheet->getChildByName("btnComplete");
  tap(*button);
  EXPECT_EQ(completes, 0) << "not live before Setting";
  sheet->Setting({true}, 1);
  tap(*button);
  tap(*button);
  EXPECT_EQ(completes, 1);
  // Each Setting makes the button live for one answer. Here Reset takes that answer back before it
  // is used, so the count stays at 1.
  sheet->Setting({true}, 1);
  sheet->Reset();
  tap(*button);
  EXPECT_EQ(completes, 1);
  // Reset clears the points and totals but keeps the row numbers 1 to 10.
  for (int i = 0; i < 10; ++i) {
    auto row = sheet->child<Container>("mcAns" + std::to_string(i));
    EXPECT_EQ(textIn(*row, "txtNum"), std::to_string(i + 1));
    EXPECT_EQ(textIn(*row, "txtJumsu"), "");
    EXPECT_EQ(row->child<Clip>("mcOX")->currentFrame(), 1);
  }
  for (const char* total : {"txtNum", "txtResult", "txtScore"}) EXPECT_EQ(textIn(*sheet, total), "");
}

// Every instance name, frame, label and sound the module's code relies on is in its library.
TEST_F(SentenceClipTest, TheLibraryHoldsEverythingTheTestUses) {
  EXPECT_TRUE(lib->data().missingFiles().empty());
  auto root = lib->createClip("EN_C_10_main");
  ASSERT_TRUE(root);
  for (const char* name : {"mcQuiz", "mcTimer", "mcResult", "mcEndPop", "mcChar", "mcNum", "mcQuesNavi",
                           "btnOut", "mcHurryUp", "mcSoundApply"})
    EXPECT_TRUE(root->getChildByName(name)) << name;
  auto quiz = root->child<Container>("mcQuiz");
  ASSERT_TRUE(quiz);
  for (const char* name : {"mcQuestion", "mcImgContainer", "btnCheck", "mcBox0", "mcBox1", "mcBox2"})
    EXPECT_TRUE(quiz->getChildByName(name)) << name;
  for (int i = 0; i < 3; ++i) {
    auto tile = quiz->child<Container>("mcBox" + std::to_string(i));
    EXPECT_TRUE(tile->child<TextField>("txtExp"));
    EXPECT_TRUE(tile->getChildByName("mcCheck"));
  }
  // Five questions on five frames; the blanks a question uses are there on its frame.
  auto sentence = quiz->child<Clip>("mcQuestion");
  // These four clips are switched in step with the question number, so each needs exactly one
  // frame per question.
  for (const auto& c : {sentence, quiz->child<Clip>("mcImgContainer"), root->child<Clip>("mcNum"),
                        root->child<Clip>("mcQuesNavi")})
    EXPECT_EQ(c->totalFrames(), Quizbolt_MotionClip::maxQuestionNum);
  for (int q = 1; q <= 5; ++q) {
    // A clip's children belong to its current frame, so the clip has to stand on the question's
    // frame before its blanks are looked up.
    sentence->gotoAndStop(q);
    // One answer id stands for one blank, so the length of the list says how many boxes the frame
    // must hold.
    const size_t blanks = Quizbolt_MotionClip::answerIdArr[static_cast<size_t>(q - 1)].size();
    for (size_t k = 0; k < blanks; ++k) {
      auto blank = sentence->child<Container>("box" + std::to_string(k));
      ASSERT_TRUE(blank) << "question " << q << " blank " << k;
      EXPECT_TRUE(blank->child<TextField>("txt"));
      EXPECT_TRUE(blank->getChildByName("mcQMark"));
    }
    // The box without a number is the word seen in flight between a tile and a blank, needed on
    // every question's frame.
    auto flying = sentence->child<Container>("box");
    ASSERT_TRUE(flying);
    EXPECT_TRUE(flying->child<TextField>("txt"));
  }
  auto timer = root->child<Timeline_23>("mcTimer");
  ASSERT_TRUE(timer);
  for (const char* f : {"txtMinute", "txtMinuteShadow", "txtSecond", "txtSecondShadow"})
    EXPECT_TRUE(timer->child<TextField>(f)) << f;
  auto sheet = root->child<Timeline_55>("mcResult");
  ASSERT_TRUE(sheet);
  for (int i = 0; i < 10; ++i) {
    auto row = sheet->child<Container>("mcAns" + std::to_string(i));
    ASSERT_TRUE(row) << i;
    EXPECT_TRUE(row->child<TextField>("txtNum"));
    EXPECT_TRUE(row->child<TextField>("txtJumsu"));
    EXPECT_EQ(row->child<Clip>("mcOX")->totalFrames(), 3);
  }
  for (const char* name : {"txtNum", "txtResult", "txtScore"})
    EXPECT_TRUE(sheet->child<TextField>(name)) << name;
  for (const char* name : {"btnComplete", "mcDimm", "btnRetryWrong", "btnNext", "btnRetryFromFirst"})
    EXPECT_TRUE(sheet->getChildByName(name)) << name;
  auto pop = root->child<EndPopup>("mcEndPop");
  ASSERT_TRUE(pop);
  std::vector<std::string> labels{"default"};
  for (int k = 0; k < 8; ++k) labels.push_back("good" + std::to_string(k));
  for (const auto& label : labels) {
    ASSERT_TRUE(pop->hasLabel(label)) << label;
    // mc() is read again after each jump because every label has its own feedback clip. Each must
    // end on kFeedEnd, the one length the module assumes for all of them.
    pop->gotoAndStop(label);
    ASSERT_TRUE(pop->mc()) << label;
    EXPECT_EQ(pop->mc()->totalFrames(), EN_C_10::kFeedEnd) << label;
    for (const char* b : {"btnRetry", "btnExit", "btnNext"})
      EXPECT_TRUE(pop->getChildByName(b)) << label << b;
  }
  auto character = root->child<Clip>("mcChar");
  EXPECT_TRUE(character->hasLabel("ready"));
  EXPECT_LE(character->frameOfLabel("view"), 2);
  EXPECT_EQ(character->totalFrames(), EN_C_10::kCharEnd);
  for (const char* sound : {"s_dubo_intro", "s_fb_default", "s_fb_good0", "s_fb_good7"})
    EXPECT_FALSE(lib->sound(sound).file.empty()) << sound;
}

// ---------------------------------------------------------------------------------------------------
// The whole test in a hub.

class SentenceTest : public HostedModuleTest {
 public:
  using StageTest::frames;
  using StageTest::tap;
  using StageTest::wait;

  void SetUp() override {
    HostedModuleTest::SetUp();
    // A skip inside the base SetUp returns only from that function. Without this check the rest
    // would go on to host a module although the test is already skipped.
    if (IsSkipped()) return;
    root = host<EN_C_10>("STUDY/EN/EN_C_10", "", true);
    ASSERT_TRUE(root);
    // The controller does not exist until the first tick, so mClip() is read only after this
    // frame.
    frames(1);
    quiz = std::dynamic_pointer_cast<Quizbolt_MotionClip>(root->mClip());
    ASSERT_TRUE(quiz) << "the controller is built at the first tick";
    panel = root->child<Container>("mcQuiz");
    sentence = panel->child<Clip>("mcQuestion");
    timer = root->child<Timeline_23>("mcTimer");
    sheet = root->child<Timeline_55>("mcResult");
    pop = root->child<EndPopup>("mcEndPop");
    character = root->child<Clip>("mcChar");
  }
  void TearDown() override {
    quiz.reset();
    root.reset();
    HostedModuleTest::TearDown();
  }

  // Runs past the last frame of the character's intro, with two frames to spare for the controller
  // to react. Taps and countdown are live only after it.
  void skipIntro() { frames(EN_C_10::kCharEnd + 2); }
  std::shared_ptr<Container> tile(int i) { return panel->child<Container>("mcBox" + std::to_string(i)); }
  std::shared_ptr<Container> blank(int k) { return sentence->child<Container>("box" + std::to_string(k)); }
  // "" covers a blank that is missing on this frame, one whose text field is hidden and one with
  // empty text; a caller that needs the blank to exist has to test blank(k) itself.
  std::string word(int k) {
    auto b = blank(k);
    auto t = b ? b->child<TextField>("txt") : nullptr;
    return t && t->visible() ? t->text() : "";
  }
  // Longer than a flight takes. Tests that need a word still in the air wait 100 ms instead.
  void land() { wait(450); }
  void tapTile(int i) { tap(*tile(i)), land(); }
  void tapBlank(int k) { tap(*blank(k)), land(); }
  void check() { tap(*panel->getChildByName("btnCheck")); }
  std::string clock() { return textIn(*timer, "txtMinute") + ":" + textIn(*timer, "txtSecond"); }
  // Answers the current question with the tiles given, in blank order, and checks it.
  void answer(std::initializer_list<int> tiles) {
    for (int i : tiles) tapTile(i);
    check();
  }
  // The ids are tile numbers in blank order, and each tile goes to the first empty blank, so
  // tapping them in order fills the question correctly. The question has to be fresh: a word
  // already in a blank would shift the rest. questionCount() counts from 0 and moves on with the
  // check.
  void answerRight() {
    std::vector<int> ids = Quizbolt_MotionClip::answerIdArr[static_cast<size_t>(quiz->questionCount())];
    for (int i : ids) tapTile(i);
    check();
  }
  // Spoils the first blank and fills the others with whatever is left. In question 2 the right
  // tiles are 1 and 2: tile 0 goes into the first blank, then tile 1, the lowest one still
  // showing, into the second. Every blank has to be filled, because a check with an empty one is
  // ignored and the test would stay on the question.
  void answerWrong() {
    const size_t q = static_cast<size_t>(quiz->questionCount());
    std::vector<int> ids = Quizbolt_MotionClip::answerIdArr[q];
    // The first blank gets a tile that does not belong there.
    int wrong = 0;
    while (wrong == ids[0]) ++wrong;
    tapTile(wrong);
    for (size_t k = 1; k < ids.size(); ++k) {
      for (int i = 0; i < 3; ++i) {
        // A tile is hidden while its word sits in a blank, so visible means still available.
        if (tile(i)->visible()) {
          tapTile(i);
          break;
        }
      }
    }
    check();
  }
  // A load of "0" is how the module asks the hub for the menu, so this counts the times it tried
  // to leave.
  int menus() const { return static_cast<int>(std::count(hub->loads.begin(), hub->loads.end(), "0")); }

  std::shared_ptr<EN_C_10> root;
  std::shared_ptr<Quizbolt_MotionClip> quiz;
  std::shared_ptr<Container> panel;
  std::shared_ptr<Clip> sentence;
  std::shared_ptr<Timeline_23> timer;
  std::shared_ptr<Timeline_55> sheet;
  std::shared_ptr<EndPopup> pop;
  std::shared_ptr<Clip> character;
};

TEST_F(SentenceTest, TheIntroPlaysFirstThenQuestionOneAndTheCountdownStart) {
  EXPECT_TRUE(root->hearsHostCommands());
  EXPECT_FALSE(pop->visible());
  EXPECT_FALSE(sheet->visible());
  EXPECT_TRUE(moa::activities::habits::isPlay(character));
  EXPECT_EQ(clock(), "05:00");
  EXPECT_EQ(sentence->currentFrame(), 1);
  EXPECT_FALSE(quiz->tapsLive());
  tap(*tile(2));  // taps before the intro ends do nothing
  land();
  EXPECT_EQ(word(0), "");
  // Three seconds' worth of frames pass during the intro without moving the clock.
  frames(90);
  EXPECT_EQ(clock(), "05:00") << "the 300 seconds begin after the intro";
  skipIntro();
  EXPECT_EQ(character->currentFrameLabel(), "ready");
  EXPECT_TRUE(quiz->tapsLive());
  EXPECT_TRUE(quiz->checkLive());
  EXPECT_TRUE(timer->isPlay());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(textIn(*tile(i), "txtExp"), Quizbolt_MotionClip::boxStrArr[0][static_cast<size_t>(i)]);
  EXPECT_TRUE(blank(0)->visible());
  // Question 1 may have no second box at all or only a hidden one; the null test comes first so
  // that both are accepted.
  EXPECT_FALSE(blank(1) && blank(1)->visible()) << "question 1 has one blank";
}

TEST_F(SentenceTest, FillingAndEmptyingBlanks) {
  skipIntro();
  // Question 1 has a single blank. Question 2 is the first where the choice between blanks can be
  // seen.
  answerRight();  // on to question 2, two blanks
  ASSERT_EQ(quiz->questionCount(), 1);
  // Tile 1 flies out and back in the steps below, so its place is noted now to show at the end
  // that it came home exactly.
  const double homeX = tile(1)->x(), homeY = tile(1)->y();
  enum On { Tile, Blank };
  struct Step {
    const char* what;
    On on;
    int index;
    std::string box0, box1;
    std::vector<bool> tilesShown;
  };
  // clang-format off
  const Step steps[] = {
      {"a tile flies to the first empty blank",           Tile,  1, "Bye",   "",     {true, false, true}},
      {"an empty blank does not react",                   Blank, 1, "Bye",   "",     {true, false, true}},
      {"the next tile takes the second blank",            Tile,  2, "Bye",   "Good", {true, false, false}},
      {"with both blanks filled a tile does nothing",     Tile,  0, "Bye",   "Good", {true, false, false}},
      {"a filled blank sends its word back to its tile",  Blank, 0, "",      "Good", {true, true, false}},
      {"the next tile goes to the emptied first blank",   Tile,  0, "Hello", "Good", {false, true, false}},
  };
  // clang-format on
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Both helpers wait for the landing. That matters because taps are off during a flight, and
    // the next step's tap would be lost.
    s.on == Tile ? tapTile(s.index) : tapBlank(s.index);
    EXPECT_EQ(word(0), s.box0);
    EXPECT_EQ(word(1), s.box1);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(tile(i)->visible(), s.tilesShown[static_cast<size_t>(i)]) << "tile " << i;
    EXPECT_TRUE(quiz->tapsLive());
    EXPECT_FALSE(quiz->flying());
  }
  EXPECT_DOUBLE_EQ(tile(1)->x(), homeX);
  EXPECT_DOUBLE_EQ(tile(1)->y(), homeY);
  EXPECT_FALSE(sentence->getChildByName("box")->visible()) << "the flying word hides on landing";
}

TEST_F(SentenceTest, AFlightTakesTheTilesAndBlanksOffUntilItLands) {
  skipIntro();
  tap(*tile(2));
  wait(100);
  EXPECT_TRUE(quiz->flying());
  EXPECT_FALSE(quiz->tapsLive());
  // The check button stays live during a flight, which is why a check can meet a word in the air.
  EXPECT_TRUE(quiz->checkLive());
  tap(*tile(0));  // ignored during the flight
  land();
  EXPECT_EQ(word(0), "Hello");
  EXPECT_TRUE(tile(0)->visible());
}

TEST_F(SentenceTest, TheCheckMarksBlankByBlankAndNeedsEveryBlankFilled) {
  skipIntro();
  answerRight();
  tapTile(1);
  const std::string before = clock();
  check();  // one of two blanks empty: nothing
  EXPECT_EQ(quiz->questionCount(), 1);
  EXPECT_EQ(quiz->resultArr().size(), 1u);
  // 31 frames are more than one countdown second, so the text must change wherever in the second
  // the check fell.
  frames(31);
  EXPECT_NE(clock(), before) << "the countdown goes on";
  tapTile(2);
  check();
  EXPECT_EQ(quiz->questionCount(), 2);
  // Question 3 fresh: blanks empty with their marks, tiles home with the new words.
  EXPECT_EQ(word(0), "");
  EXPECT_EQ(word(1), "");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(tile(i)->visible());
    EXPECT_EQ(textIn(*tile(i), "txtExp"), Quizbolt_MotionClip::boxStrArr[2][static_cast<size_t>(i)]);
  }
  EXPECT_EQ(root->child<Clip>("mcNum")->currentFrame(), 3);
  EXPECT_EQ(root->child<Clip>("mcQuesNavi")->currentFrame(), 3);
  EXPECT_EQ(panel->child<Clip>("mcImgContainer")->currentFrame(), 3);
  // Swapped words in question 4 (box0 "night", box1 "Good") mark it wrong.
  answerRight();
  // Each blank is compared with its own id, so the right words in the wrong order earn nothing.
  // One bad blank is enough to mark the whole question wrong.
  answer({2, 0});
  EXPECT_EQ(quiz->resultArr(), (std::vector<bool>{true, true, true, false}));
  // Question 5 right in box0 ("evening") and wrong in box1 ("morning" for "Good"): wrong.
  answer({2, 0});
  EXPECT_EQ(quiz->resultArr(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(quiz->goodCount(), 3);
}

TEST_F(SentenceTest, FiveQuestionsEndInTheSheetAndThePopupShowsTheDefaultFeedback) {
  struct Case {
    const char* what;
    int right;  // questions answered right, from the first
    const char* result;
    const char* score;
  };
  // The cases run one after another in the same module: the Retry at the end of each supplies the
  // fresh run that the next skipIntro expects. Three right answers plus the five rows that were
  // not asked give 8 and 80.
  for (const Case& c : {Case{"five right", 5, "10", "100"}, Case{"none right", 0, "5", "50"},
                        Case{"three right", 3, "8", "80"}}) {
    SCOPED_TRACE(c.what);
    skipIntro();
    for (int q = 0; q < 5; ++q) q < c.right ? answerRight() : answerWrong();
    EXPECT_TRUE(sheet->visible());
    EXPECT_FALSE(timer->isPlay());
    EXPECT_FALSE(quiz->checkLive());
    EXPECT_FALSE(quiz->tapsLive());
    EXPECT_EQ(textIn(*sheet, "txtNum"), "10");
    EXPECT_EQ(textIn(*sheet, "txtResult"), c.result);
    EXPECT_EQ(textIn(*sheet, "txtScore"), c.score);
    // With the sheet up clicks are still routed, since its button must work. The popup switches
    // the routing off and Retry brings it back.
    EXPECT_TRUE(quiz->routesClicks());
    tap(*sheet->getChildByName("btnComplete"));
    EXPECT_TRUE(pop->visible());
    EXPECT_EQ(pop->currentFrameLabel(), "default") << "whatever the score";
    EXPECT_TRUE(pop->isPlay());
    EXPECT_FALSE(quiz->routesClicks());
    tap(*pop->getChildByName("btnRetry"));
    EXPECT_FALSE(pop->visible());
  }
}

TEST_F(SentenceTest, TimeOutMarksTheRestWrongAndKillsAFlight) {
  skipIntro();
  answerRight();
  answerWrong();
  ASSERT_EQ(quiz->questionCount(), 2);
  // Run the clock down to its last second, then tap a tile so that the flight is under way at 00:00.
  while (clock() != "00:01") frames(1);
  // 22 frames into the last second leave 8 of its 30, few enough that the word tapped now is still
  // in the air when the clock reaches zero.
  frames(22);
  tap(*tile(1));
  frames(4);
  ASSERT_TRUE(quiz->flying());
  while (clock() != "00:00") frames(1);
  EXPECT_EQ(clock(), "00:00");
  EXPECT_FALSE(quiz->flying());
  const double x = tile(1)->x();
  // Gives a flight that was not killed the time to move the tile and land its word; the position
  // and the empty blank show that neither happened.
  land();
  EXPECT_DOUBLE_EQ(tile(1)->x(), x) << "the killed flight does not go on";
  EXPECT_EQ(word(0), "") << "nor does it land";
  EXPECT_FALSE(quiz->tapsLive());
  EXPECT_TRUE(sheet->visible());
  // Time running out adds no marks: the list keeps the two real answers, and the sheet shows
  // questions 3 to 5 as wrong by itself. One right plus five not asked gives 6 and 60.
  EXPECT_EQ(quiz->resultArr(), (std::vector<bool>{true, false}));
  auto row = [&](int i) { return sheet->child<Container>("mcAns" + std::to_string(i)); };
  EXPECT_EQ(row(0)->child<Clip>("mcOX")->currentFrame(), 1);
  EXPECT_EQ(row(1)->child<Clip>("mcOX")->currentFrame(), 2);
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(row(i)->child<Clip>("mcOX")->currentFrame(), 2);
    EXPECT_EQ(textIn(*row(i), "txtJumsu"), "0");
  }
  for (int i = 5; i < 10; ++i) EXPECT_EQ(row(i)->child<Clip>("mcOX")->currentFrame(), 3);
  EXPECT_EQ(textIn(*sheet, "txtResult"), "6");
  EXPECT_EQ(textIn(*sheet, "txtScore"), "60");
}

TEST_F(SentenceTest, ACheckWhileAWordFliesBackMarksItInItsBlankAndEndsTheFlight) {
  skipIntro();
  for (int q = 0; q < 4; ++q) answerRight();
  tapTile(2);  // "evening" into box0
  tapTile(1);  // "Good" into box1: right
  // Tapping the filled blank sends its word back. Until it lands, the check still counts the word
  // in that blank, so the answer stays right.
  tap(*blank(0));
  wait(100);
  ASSERT_TRUE(quiz->flying());
  check();
  EXPECT_EQ(quiz->resultArr().back(), true) << "the word still counted in its blank";
  EXPECT_FALSE(quiz->flying());
  // Time for a landing that would turn the taps on again; the sheet is up by now and they must
  // stay off.
  land();
  EXPECT_TRUE(sheet->visible());
  EXPECT_FALSE(quiz->tapsLive()) << "no landing switches the taps on under the sheet";
}

TEST_F(SentenceTest, TapsThatThePopupOrTheSheetCoverChangeNothing) {
  skipIntro();
  for (int q = 0; q < 5; ++q) answerWrong();
  ASSERT_TRUE(sheet->visible());
  // Question 5 keeps its words under the sheet, so any tap that got through would change one of
  // these texts or add a sixth mark.
  const std::string left0 = word(0), left1 = word(1);
  for (int i = 0; i < 3; ++i) tapTile(i);
  tapBlank(0);
  check();
  EXPECT_EQ(quiz->resultArr().size(), 5u);
  EXPECT_EQ(word(0), left0);
  EXPECT_EQ(word(1), left1);
  tap(*sheet->getChildByName("btnComplete"));
  ASSERT_TRUE(pop->visible());
  // A copy of the hub's requests, so that later checks catch a request of any kind and not only
  // one for the menu.
  const auto before = hub->loads;
  for (const char* name : {"btnOut", "mcDimm"}) {
    auto target = name == std::string("btnOut") ? root->getChildByName(name) : sheet->getChildByName(name);
    tap(*target);
  }
  tap(*sheet->getChildByName("btnComplete"));
  // Where no popup button lies over them: the last tile and the check button.
  tapTile(2);
  check();
  EXPECT_EQ(quiz->resultArr().size(), 5u);
  EXPECT_EQ(hub->loads, before);
  EXPECT_TRUE(pop->visible());
  EXPECT_EQ(pop->currentFrameLabel(), "default");
  tap(*pop->getChildByName("btnNext"));  // the stage message only
  EXPECT_TRUE(pop->visible());
  EXPECT_EQ(hub->loads, before);
  tap(*pop->getChildByName("btnExit"));
  EXPECT_EQ(menus(), 1);
  EXPECT_TRUE(quiz->isGameOut);
}

TEST_F(SentenceTest, RetryStartsAFreshRunWithTheSameController) {
  skipIntro();
  answerRight();
  answerRight();
  while (timer->isPlay()) frames(30);  // time out during question 3
  tap(*sheet->getChildByName("btnComplete"));
  // Retry reuses the controller, so everything a run leaves behind has to be reset by hand: marks,
  // question number, clock, sheet, tiles and the routing of clicks. The checks below go through
  // these one by one.
  auto controller = root->mClip();
  tap(*pop->getChildByName("btnRetry"));
  EXPECT_EQ(root->mClip(), controller);
  EXPECT_FALSE(quiz->isGameOut);
  EXPECT_EQ(quiz->questionCount(), 0);
  EXPECT_TRUE(quiz->resultArr().empty());
  EXPECT_EQ(clock(), "05:00");
  EXPECT_FALSE(sheet->visible());
  EXPECT_EQ(textIn(*sheet, "txtScore"), "");
  EXPECT_FALSE(sheet->completeLive());
  EXPECT_FALSE(pop->visible());
  EXPECT_EQ(sentence->currentFrame(), 1);
  EXPECT_EQ(textIn(*tile(2), "txtExp"), "Hello");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tile(i)->visible());
  EXPECT_TRUE(quiz->routesClicks());
  frames(60);
  EXPECT_EQ(clock(), "05:00") << "the intro plays before the countdown";
  EXPECT_FALSE(quiz->tapsLive());
  skipIntro();
  EXPECT_TRUE(timer->isPlay());
  answerRight();
  // A single mark shows that the two answers of the first run did not leak into this one.
  EXPECT_EQ(quiz->resultArr(), (std::vector<bool>{true}));
  tap(*root->getChildByName("btnOut"));
  EXPECT_EQ(menus(), 1);
}

TEST_F(SentenceTest, TheOutButtonLeavesAtOnceAndNothingGoesOn) {
  struct Case {
    const char* what;
    // The steps reach the helpers through a SentenceTest&, so whatever they call has to be public
    // in the fixture.
    std::function<void(SentenceTest&)> before;
  };
  const Case cases[] = {
      {"during the intro", [](SentenceTest& t) { t.frames(30); }},
      {"during a flight",
       [](SentenceTest& t) {
         t.skipIntro();
         t.tap(*t.tile(0));
         t.wait(100);
       }},
      {"on the result sheet",
       [](SentenceTest& t) {
         t.skipIntro();
         for (int q = 0; q < 5; ++q) t.answerRight();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case uses the module that SetUp hosted. Later ones find `root` empty, because each
    // round ends by unloading, and must look up every clip again: the old pointers still lead to
    // the unloaded module.
    if (!root) {
      root = host<EN_C_10>("STUDY/EN/EN_C_10", "", true);
      frames(1);
      quiz = std::dynamic_pointer_cast<Quizbolt_MotionClip>(root->mClip());
      panel = root->child<Container>("mcQuiz");
      sentence = panel->child<Clip>("mcQuestion");
      timer = root->child<Timeline_23>("mcTimer");
      sheet = root->child<Timeline_55>("mcResult");
      pop = root->child<EndPopup>("mcEndPop");
      character = root->child<Clip>("mcChar");
    }
    c.before(*this);
    int completes = 0;
    // Added just before the tap, so it counts only what leaving sends: one "complete", and with it
    // one request for the menu.
    quiz->on("complete", [&](Event&) { ++completes; });
    tap(*root->getChildByName("btnOut"));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(menus(), 1);
    EXPECT_TRUE(quiz->isGameOut);
    EXPECT_FALSE(root->isPlay);
    EXPECT_FALSE(timer->isPlay());
    EXPECT_FALSE(quiz->flying());
    EXPECT_FALSE(quiz->tapsLive() || quiz->checkLive() || quiz->routesClicks());
    EXPECT_EQ(character->currentFrameLabel(), "ready");
    EXPECT_FALSE(character->isPlaying());
    const std::string shown = clock();
    // Four seconds of frames, enough for a timer, flight or intro left running to change the clock
    // or ask for the menu again.
    frames(120);
    EXPECT_EQ(clock(), shown);
    EXPECT_EQ(menus(), 1);
    // Emptying `root` is also the signal for the next round to host the module anew.
    root.reset();
    quiz.reset();
    loader->unload();
    frames(1);
  }
}

TEST_F(SentenceTest, TheHostCommandsExitAndAStartAgainBuildNoSecondController) {
  auto controller = root->mClip();
  moa::content::DorvanEvent start(moa::content::DorvanEvent::CONTENTS_START);
  // A start command while a controller exists must keep that controller; a second one would answer
  // the same taps and timer again.
  root->dispatchEvent(start);
  frames(2);
  EXPECT_EQ(root->mClip(), controller);
  moa::content::DorvanEvent exit(moa::content::DorvanEvent::EXIT_CONTENTS);
  root->dispatchEvent(exit);
  // The root's own handler and then the controller's `out`, whose completion asks once more.
  EXPECT_EQ(menus(), 2);
  EXPECT_TRUE(quiz->isGameOut);
}

TEST_F(SentenceTest, RemovingTheListenersLeavesTheHostCommandsUnheard) {
  // With the listeners gone the exit command reaches neither the root nor the controller: no menu
  // is requested and the game is not marked as out.
  root->fnRemoveEventListener(nullptr);
  EXPECT_FALSE(root->hearsHostCommands());
  moa::content::DorvanEvent exit(moa::content::DorvanEvent::EXIT_CONTENTS);
  root->dispatchEvent(exit);
  EXPECT_EQ(menus(), 0);
  EXPECT_FALSE(quiz->isGameOut);
}

TEST_F(SentenceTest, PauseHoldsTheCountdownAndTheFlightAndAPauseTwiceStillResumes) {
  skipIntro();
  tap(*tile(2));
  wait(100);
  const std::string shown = clock();
  // Pauses are not counted: two of them are undone by one fnActivity. The 120 frames between are
  // far longer than a flight, so a word still in the air proves that it was held.
  root->fnDeActivity(nullptr);
  root->fnDeActivity(nullptr);
  frames(120);
  EXPECT_EQ(clock(), shown);
  EXPECT_TRUE(quiz->flying());
  root->fnActivity(nullptr);
  land();
  EXPECT_EQ(word(0), "Hello");
  frames(31);
  EXPECT_NE(clock(), shown);
  // During the intro of a retry the character holds and goes on.
  for (int q = 0; q < 5; ++q) answerRight();
  tap(*sheet->getChildByName("btnComplete"));
  root->fnDeActivity(nullptr);
  // The pause must also reach the feedback clip inside the popup, which is playing at this point
  // instead of the countdown.
  EXPECT_FALSE(pop->mc()->isPlaying());
  root->fnActivity(nullptr);
  EXPECT_TRUE(pop->mc()->isPlaying());
  tap(*pop->getChildByName("btnRetry"));
  frames(10);
  root->fnDeActivity(nullptr);
  // Taken ten frames into the intro of the new run: the character must stay on this frame while
  // paused and move past it after fnActivity.
  const int at = character->currentFrame();
  frames(30);
  EXPECT_EQ(character->currentFrame(), at);
  root->fnActivity(nullptr);
  frames(5);
  EXPECT_GT(character->currentFrame(), at);
}

TEST_F(SentenceTest, UnloadingTheModuleMidQuestionStopsEverything) {
  skipIntro();
  tap(*tile(2));
  wait(100);
  int completes = 0;
  // Unloading is not the same as leaving by the out button: the run is dropped without a
  // "complete" and without asking for the menu.
  quiz->on("complete", [&](Event&) { ++completes; });
  loader->unload();
  frames(60);
  wait(1000);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(menus(), 0);
  // The fixture still holds the timer, so its text can be read after the unload and must stand
  // still.
  const std::string shown = clock();
  frames(60);
  EXPECT_EQ(clock(), shown);
}

}  // namespace
}  // namespace contenttest

namespace contenttest {
namespace {

// Inside the real English hub: key 10 opens the test and the back key takes it away whole.
class SentenceInHubTest : public HostedModuleTest {
 protected:
  void SetUp() override {
    HostedModuleTest::SetUp();
    // The hub loads its children through the application's registry.
    moa::registerModules(ModuleRegistry::global());
  }
};

TEST_F(SentenceInHubTest, TheBackKeyInAQuestionBringsTheMenuAndNothingOfTheTestGoesOn) {
  auto hub = host<moa::hubs::StudyHub>("STUDY/ensp", "name=x&sound=2");
  ASSERT_TRUE(hub);
  frames(3);
  hub->loadContents("10");
  frames(3);
  auto test = std::dynamic_pointer_cast<EN_C_10>(hub->contentLoader()->content());
  ASSERT_TRUE(test);
  frames(EN_C_10::kCharEnd + 2);
  auto quiz = std::dynamic_pointer_cast<Quizbolt_MotionClip>(test->mClip());
  ASSERT_TRUE(quiz);
  // The hub has made itself the module's main, the link by which the test asks for the menu.
  EXPECT_EQ(test->main(), hub);
  auto panel = test->child<Container>("mcQuiz");
  tap(*panel->getChildByName("mcBox2"));
  wait(100);
  ASSERT_TRUE(quiz->flying());
  int completes = 0;
  quiz->on("complete", [&](Event&) { ++completes; });
  auto timer = test->child<Timeline_23>("mcTimer");
  // These pointers keep the timer and the flying tile alive after the hub drops the module, so a
  // count or a flight that went on would still show in them.
  auto moving = panel->getChildByName("mcBox2");
  // The hub replaces the module itself and loads the menu, so the controller does not finish the
  // run and no "complete" is sent. The 90 frames after that would show three seconds of a
  // countdown left behind, and the last check covers its sounds.
  hub->backKey();
  frames(3);
  EXPECT_TRUE(std::dynamic_pointer_cast<moa::menus::StripMenu>(hub->contentLoader()->content()));
  EXPECT_EQ(completes, 0) << "the controller's out does not run on this road";
  const std::string shown = textIn(*timer, "txtSecond");
  const double x = moving->x();
  frames(90);
  EXPECT_EQ(textIn(*timer, "txtSecond"), shown);
  EXPECT_DOUBLE_EQ(moving->x(), x);
  EXPECT_EQ(Mixer::playingCount(), 0);
}

}  // namespace
}  // namespace contenttest
