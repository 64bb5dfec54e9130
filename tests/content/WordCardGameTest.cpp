// The word-card game: its packaged library, the drops that are accepted, refused or missed, the fixed word
// order, the help overlay, the end popup, and leaving for the Korean menu.
#include <algorithm>
#include <vector>

#include "HostedModule.h"
#include "content/activities/VEMA_05/CardClips.h"
#include "content/activities/VEMA_05/VEMA_05.h"
#include "content/activities/VEMA_05/ani_1.h"
#include "content/hubs/HubTable.h"
#include "content/hubs/StudyHub.h"
#include "content/lib/DorvanEvent.h"
#include "content/menus/VEMA_00.h"
#include "platform/display/TextField.h"
#include "platform/sound/Mixer.h"

namespace contenttest {
namespace {

using moa::activities::ani_1;
using moa::activities::mc_card01_46;
using moa::activities::VEMA_05;

// The frame where the timeline rests while words are being asked; smaller frames belong to the
// intro, larger ones to the ending.
constexpr int kGame = ani_1::kGameFrame;

// Hosts the game in a hub and names its parts by number: tile n is dragged, board n lies with it,
// and result n belongs to word n, not to tile n. Tests that host again must replace both root and
// game, since the helpers read through game.
class WordCardTest : public HostedModuleTest {
 protected:
  void SetUp() override {
    HostedModuleTest::SetUp();
    if (IsSkipped()) return;
    root = host<VEMA_05>("STUDY/VEMA/VEMA_05", "", true);
    ASSERT_TRUE(root);
    game = root->game();
    ASSERT_TRUE(game);
  }
  // Sounds play in a mixer shared by the whole program, so they are stopped before the module goes
  // away and cannot run on into the next test.
  void TearDown() override {
    Mixer::stopAll();
    HostedModuleTest::TearDown();
  }

  ClipPtr clip(const std::string& name) const { return game->child<Clip>(name); }
  DisplayObjectPtr tile(int n) const { return game->getChildByName(ani_1::name("mcText", n)); }
  ClipPtr result(int n) const { return clip(ani_1::name("mcCardResult", n)); }
  DisplayObjectPtr board(int n) const { return game->getChildByName(ani_1::name("mcCard", n)); }
  ClipPtr question() const { return clip("mcWordCard01"); }
  ClipPtr answer() const { return clip("mcWordCard02"); }
  static ClipPtr itemOf(const ClipPtr& card) { return card->child<Clip>("Item"); }
  // Both conditions are needed: the clip also has a "hide" section, so playing alone does not
  // prove that the music is on.
  bool musicPlays() const {
    auto m = clip("mcBgm");
    return m->isPlaying() && m->latestLabel() == "view";
  }
  // Reads the place the game stored on the tile itself, which stays the same while the tile is
  // dragged. The fields must have been filled by the game's set-up before this is called.
  Point home(int n) const {
    const auto& f = tile(n)->fields();
    return Point{f.get("defaultX").number(), f.get("defaultY").number()};
  }

  // Plays until the timeline stands at `frame` (the game's frames count from the first tick).
  void playTo(int frame) {
    // The limit of 2000 frames keeps a timeline that stops early from hanging the test; the
    // assertion then reports where it stands. If the frame is already reached, nothing runs.
    for (int i = 0; i < 2000 && game->currentFrame() != frame; ++i) frames(1);
    ASSERT_EQ(game->currentFrame(), frame);
  }
  void toGame() { playTo(kGame); }

  // Drags tile n from its middle to `to`, ending with a release there (or a cancel).
  void drag(int n, Point to, bool cancel = false) {
    // The press is at the tile's middle and the tile passes a halfway point, so the game sees a
    // real movement before the end. A cancel carries no position, so the last move decides where
    // it counts.
    Point from = middle(*tile(n));
    pointer.press(from.x, from.y);
    pointer.move((from.x + to.x) / 2, (from.y + to.y) / 2);
    pointer.move(to.x, to.y);
    if (cancel) {
      pointer.cancel();
    } else {
      pointer.release(to.x, to.y);
    }
  }
  Point onQuestion() const { return middle(*question()); }
  static Point offCard() { return Point{150, 330}; }
  // The answer card's animation runs to its end and calls up the next word.
  void finishAnswer() { frames(mc_card01_46::kEndFrame + 2); }
  // The first tile still shown that the current word accepts.
  int acceptedTile() const {
    // A word may accept several tiles (word 4 takes 1, 3 or 4), and used tiles are hidden, so the
    // first visible match is taken. 0 means none is left, which is no valid tile number.
    for (int n = 1; n <= 8; ++n) {
      if (tile(n)->visible() && ani_1::sameGroup(game->currentWord(), n)) return n;
    }
    return 0;
  }

  std::shared_ptr<VEMA_05> root;
  std::shared_ptr<ani_1> game;
};

TEST_F(WordCardTest, EveryClipFrameLabelAndInstanceTheGameNamesIsPackaged) {
  // Every sound the library names exists as a file.
  EXPECT_EQ(root->library()->data().missingFiles(), std::vector<std::string>{});
  EXPECT_TRUE(root->hasLabel("view"));
  EXPECT_TRUE(root->hasLabel("ready"));
  EXPECT_GT(game->frameOfLabel("view"), 0);
  // The set-up code runs at kSetUpFrame, so playing from "view" must still pass through it; a
  // label behind it would skip the set-up.
  EXPECT_LE(game->frameOfLabel("view"), ani_1::kSetUpFrame);
  EXPECT_TRUE(game->hasLabel("ready"));
  EXPECT_GE(game->totalFrames(), ani_1::kPopupFrame);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(tile(n));
    EXPECT_TRUE(board(n));
    EXPECT_TRUE(result(n));
  }
  for (const char* name : {"mcArea", "mcFail", "btnOut", "btnHelp", "mcParticle", "mcGuide"}) {
    bool found = game->getChildByName(name) != nullptr;
    // Some are placed only on the frames that show them.
    for (int f : {kGame, kGame + 10}) {
      if (found) break;
      // A separate clip is moved to the later frames, so that looking for the part does not
      // disturb the game being tested.
      auto probe = root->library()->createClip("ani_1");
      probe->gotoAndStop(f);
      found = probe->getChildByName(name) != nullptr;
    }
    EXPECT_TRUE(found) << name;
  }
  // The question and answer cards: exactly eight frames, each with its card animation.
  for (const auto& card : {question(), answer()}) {
    ASSERT_TRUE(card);
    EXPECT_EQ(card->totalFrames(), 8);
    for (int f = 1; f <= 8; ++f) {
      card->gotoAndStop(f);
      auto item = itemOf(card);
      ASSERT_TRUE(item) << card->name() << " frame " << f;
      // The card's end action sits at kEndFrame, so a shorter animation would never call up the
      // next word.
      EXPECT_GE(item->totalFrames(), mc_card01_46::kEndFrame);
    }
  }
  auto item = std::dynamic_pointer_cast<mc_card01_46>(itemOf(answer()));
  ASSERT_TRUE(item) << "the answer card's animations are card animations";
  // The particle is looked up on frame 2 of the card animation.
  item->gotoAndStop(2);
  auto particle = item->child<Clip>("mcParticle");
  ASSERT_TRUE(particle);
  EXPECT_EQ(particle->symbolName(), "ParticleClip04");
  EXPECT_TRUE(std::dynamic_pointer_cast<moa::activities::mc_help_18>(game->getChildByName("mcHelp")));
  EXPECT_TRUE(game->child<Container>("mcHelp")->getChildByName("btnClose"));
  auto popup = std::dynamic_pointer_cast<moa::activities::mc_popup_21>(game->getChildByName("mcPopup"));
  ASSERT_TRUE(popup);
  // Frame 1 must be the hidden one, since that is where the popup rests until the game ends. The
  // "view" label may not lie past kWireFrame, or playing from it would miss the wiring of the
  // buttons.
  EXPECT_EQ(popup->frameOfLabel("hide"), 1);
  EXPECT_LE(popup->frameOfLabel("view"), moa::activities::mc_popup_21::kWireFrame);
  EXPECT_GE(popup->totalFrames(), moa::activities::mc_popup_21::kLastFrame);
  // The popup is moved to the frame where its buttons are expected, then returned to "hide" so
  // that it is left in its resting state.
  popup->gotoAndStop(moa::activities::mc_popup_21::kWireFrame);
  for (const char* name : {"btnOut", "btnReplay", "mcGuide1"})
    EXPECT_TRUE(popup->getChildByName(name)) << name;
  auto guide = popup->child<Clip>("mcGuide1");
  EXPECT_TRUE(guide && guide->hasLabel("view"));
  popup->gotoAndStop("hide");
  auto music = clip("mcBgm");
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->hasLabel("view") && music->hasLabel("hide"));
}

TEST_F(WordCardTest, TheStartPlaysTheIntroWithMusicAndTheGameAsksWordFourFirst) {
  // The root clip itself stands still; the timeline that runs is that of the game inside it.
  EXPECT_FALSE(root->isPlaying());
  frames(2);
  EXPECT_GE(game->currentFrame(), ani_1::kSetUpFrame);
  EXPECT_FALSE(game->child<DisplayObject>("mcHelp")->visible());
  EXPECT_EQ(clip("mcPopup")->currentFrame(), 1);
  // A few frames past the music cue give the clip time to start.
  playTo(ani_1::kMusicFrame + 5);
  EXPECT_TRUE(game->isPlay);
  EXPECT_TRUE(musicPlays());
  toGame();
  frames(3);
  EXPECT_EQ(game->currentFrame(), kGame) << "the game waits at its frame";
  EXPECT_FALSE(game->isPlay);
  EXPECT_EQ(game->clearCount, 0);
  // The order is a fixed list, and clearCount is the position in it: at 0 the word is 4, at 1 it
  // is 5.
  EXPECT_EQ(game->quizList, (std::vector<int>{4, 5, 8, 1, 3, 6, 7, 2}));
  EXPECT_EQ(question()->currentFrame(), 4);
  EXPECT_TRUE(itemOf(question())->isPlaying());
  EXPECT_FALSE(answer()->visible());
  EXPECT_TRUE(game->getChildByName("mcArea")->visible());
  // With no tile touched yet, the stored homes must equal the current positions; a refused tile is
  // sent back to these values.
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(home(n).x, tile(n)->x()) << n;
    EXPECT_EQ(home(n).y, tile(n)->y()) << n;
  }
  EXPECT_TRUE(musicPlays());
}

TEST_F(WordCardTest, DropsAreAcceptedForTheWordsGroupAndRefusedOrMissedOtherwise) {
  struct Case {
    int cleared;  // words accepted before the drop (4 asked at 0, 5 at 1)
    int tile;
    bool onCard;
    bool accepted;
  };
  // Word 4 accepts tiles 1, 3 and 4 and word 5 accepts 5 and 8, so the right tile need not bear
  // the word's number. An accepted tile dropped beside the card is a miss and is treated like a
  // wrong one.
  const Case cases[] = {
      {0, 1, true, true},  {0, 4, true, true},   {0, 3, true, true},   {0, 5, true, false},
      {0, 8, true, false}, {0, 1, false, false}, {0, 4, false, false}, {1, 5, true, true},
      {1, 8, true, true},  {1, 2, true, false},  {1, 6, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cleared " + std::to_string(c.cleared) + ", tile " + std::to_string(c.tile) +
                 (c.onCard ? " on the card" : " off the card"));
    // Each case gets a fresh game, so tiles used up by an earlier case are back.
    root = host<VEMA_05>("STUDY/VEMA/VEMA_05", "", true);
    game = root->game();
    toGame();
    if (c.cleared == 1) {
      // Tile 3 is spent on word 4 because no later case in the table with one word cleared drags
      // it.
      drag(3, onQuestion());  // word 4 taken by tile 3
      finishAnswer();
    }
    // Taken before the drop, because an accepted drop moves on to the next word at once.
    int word = game->currentWord();
    Point before = home(c.tile);
    drag(c.tile, c.onCard ? onQuestion() : offCard());
    EXPECT_EQ(game->mcClickItem(), nullptr);
    EXPECT_EQ(pointer.dragged(), nullptr);
    if (c.accepted) {
      EXPECT_EQ(game->clearCount, c.cleared + 1);
      EXPECT_FALSE(board(c.tile)->visible());
      EXPECT_FALSE(tile(c.tile)->visible());
      // The result card is chosen by the word but placed at the tile's home. If tile 1 answers
      // word 4, result card 4 appears where tile 1 lay.
      EXPECT_TRUE(result(word)->visible());
      EXPECT_EQ(result(word)->x(), before.x);
      EXPECT_EQ(result(word)->y(), before.y);
      EXPECT_TRUE(answer()->visible());
      EXPECT_EQ(answer()->currentFrame(), word);
      EXPECT_TRUE(itemOf(answer())->isPlaying());
      EXPECT_FALSE(game->getChildByName("mcArea")->visible());
      EXPECT_FALSE(clip("mcFail")->isPlaying());
    } else {
      EXPECT_EQ(game->clearCount, c.cleared);
      EXPECT_TRUE(tile(c.tile)->visible());
      EXPECT_TRUE(board(c.tile)->visible());
      EXPECT_EQ(tile(c.tile)->x(), before.x) << "the tile jumps home";
      EXPECT_EQ(tile(c.tile)->y(), before.y);
      // The fail clip rests at frame 1, so being at frame 2 or later shows that it was really
      // started.
      EXPECT_TRUE(clip("mcFail")->isPlaying());
      EXPECT_GE(clip("mcFail")->currentFrame(), 2);
      EXPECT_FALSE(result(word)->visible());
      frames(60);
      EXPECT_FALSE(clip("mcFail")->isPlaying()) << "the fail animation comes to rest by itself";
      EXPECT_EQ(clip("mcFail")->currentFrame(), 1);
    }
  }
}

TEST_F(WordCardTest, EveryGameAsksTheWordsInTheFixedOrderAndEndsWithThePopup) {
  // The second round starts from the replay button, not from a new module, so it shows that the
  // replay clears everything the first game left behind.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first game" : "after replay");
    toGame();
    std::vector<int> asked;
    for (int k = 0; k < 8; ++k) {
      asked.push_back(question()->currentFrame());
      EXPECT_TRUE(game->getChildByName("mcArea")->visible()) << k;
      // Taking the first fitting tile each time must never use up one that a later word needs, or
      // this becomes 0.
      int n = acceptedTile();
      ASSERT_NE(n, 0);
      drag(n, onQuestion());
      ASSERT_EQ(game->clearCount, k + 1);
      // Checked right after the eighth drop as well: the ending waits until the last answer
      // animation has finished.
      EXPECT_EQ(game->currentFrame(), kGame);
      finishAnswer();
    }
    EXPECT_EQ(asked, (std::vector<int>{4, 5, 8, 1, 3, 6, 7, 2}));
    EXPECT_TRUE(game->isPlay) << "the ending plays";
    EXPECT_GT(game->currentFrame(), kGame);
    playTo(ani_1::kPopupFrame);
    frames(2);
    EXPECT_FALSE(game->isPlay);
    EXPECT_FALSE(game->isPlaying());
    auto popup = clip("mcPopup");
    EXPECT_TRUE(popup->isPlaying());
    // Enough frames for the popup to reach its last frame, with five more to show that it stays
    // there.
    frames(moa::activities::mc_popup_21::kLastFrame + 5);
    EXPECT_FALSE(popup->isPlaying());
    EXPECT_EQ(popup->currentFrame(), moa::activities::mc_popup_21::kLastFrame);
    auto guide = popup->child<Clip>("mcGuide1");
    ASSERT_TRUE(guide);
    EXPECT_TRUE(guide->isPlaying());
    // The guide animation must not take the pointer, or it could swallow taps meant for the
    // buttons.
    EXPECT_FALSE(guide->mouseEnabled());
    tap(*popup->getChildByName("btnReplay"));
    EXPECT_EQ(popup->currentFrame(), 1);
    frames(3);
    // The board is back: all board cards, every tile at its home, the result cards hidden.
    for (int n = 1; n <= 8; ++n) {
      EXPECT_TRUE(board(n)->visible()) << n;
      EXPECT_TRUE(tile(n)->visible()) << n;
      EXPECT_FALSE(result(n)->visible()) << n;
    }
    // The few frames run since the tap mean that the timeline must have started again near its
    // beginning.
    EXPECT_LT(game->currentFrame(), 10) << "the intro plays again";
  }
}

// An accepted drop raises clearCount immediately, while the question card changes only when the
// answer animation ends. In between, the card still shows word 4 but a drop is compared with word
// 5.
TEST_F(WordCardTest, ADropDuringTheAnswerAnimationIsJudgedAgainstTheNextWord) {
  struct Case {
    int tile;
    bool accepted;
  };
  for (const Case& c : {Case{6, true}, Case{2, false}}) {
    SCOPED_TRACE(c.tile);
    root = host<VEMA_05>("STUDY/VEMA/VEMA_05", "", true);
    game = root->game();
    toGame();
    drag(1, onQuestion());  // word 4
    // Long enough for the first drop to be settled, yet short of the end of the answer animation.
    frames(20);
    Point before = home(c.tile);
    drag(c.tile, onQuestion());  // judged against word 5
    EXPECT_EQ(game->clearCount, c.accepted ? 2 : 1);
    EXPECT_EQ(result(5)->visible(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(result(5)->x(), before.x);
      EXPECT_EQ(answer()->currentFrame(), 5);
    }
    finishAnswer();
    // After tiles 1 and 6, two words are cleared and the third in the list, 8, is asked. After the
    // refused tile 2 it is still word 5. Both animations together move the question on to the
    // right word once, not twice.
    EXPECT_EQ(question()->currentFrame(), c.accepted ? 8 : 5);
    EXPECT_EQ(game->clearCount, c.accepted ? 2 : 1);
  }
}

TEST_F(WordCardTest, TheQuestionCardsOwnAnimationAndTapsReplayWithoutMovingOn) {
  toGame();
  // Twice the length of the animation: the question card's own end must not advance the game, as
  // the answer card's does.
  frames(2 * mc_card01_46::kEndFrame);
  EXPECT_EQ(question()->currentFrame(), 4);
  EXPECT_EQ(game->clearCount, 0);
  EXPECT_FALSE(itemOf(question())->isPlaying());
  tap(*question());
  EXPECT_TRUE(itemOf(question())->isPlaying());
  EXPECT_LE(itemOf(question())->currentFrame(), 3);
  drag(2, onQuestion());
  frames(60);
  EXPECT_FALSE(result(4)->isPlaying());
  tap(*result(4));
  EXPECT_TRUE(result(4)->isPlaying());
  // The accepted word's card no longer takes taps (the answer card covers it, so the click is sent).
  const int at = itemOf(question())->currentFrame();
  // A restarted animation would be back at frame 3 or less, as the tap above showed, so the check
  // is meaningful only from a later frame.
  ASSERT_GT(at, 3);
  question()->dispatchEvent(*std::make_unique<Event>(events::kClick, true));
  EXPECT_GE(itemOf(question())->currentFrame(), at) << "the click started its animation again";
  frames(mc_card01_46::kEndFrame + 10);
  EXPECT_EQ(question()->currentFrame(), 5);
}

// A cancelled pointer is judged like a release at its last position: over the card the tile is
// accepted, elsewhere it goes home. The drag must be over afterwards in both cases.
TEST_F(WordCardTest, ADragEndsOnAnyReleaseOrCancelWherever) {
  struct Case {
    const char* what;
    bool onCard;
    bool cancel;
    bool accepted;
  };
  const Case cases[] = {
      {"release on the card", true, false, true},
      {"cancel on the card", true, true, true},
      {"release off the card", false, false, false},
      {"cancel off the card", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root = host<VEMA_05>("STUDY/VEMA/VEMA_05", "", true);
    game = root->game();
    toGame();
    drag(1, c.onCard ? onQuestion() : offCard(), c.cancel);
    EXPECT_EQ(game->mcClickItem(), nullptr);
    EXPECT_EQ(game->clearCount, c.accepted ? 1 : 0);
    Point at{tile(1)->x(), tile(1)->y()};
    // A further move without a press would carry the tile along if the drag were still active.
    pointer.move(300, 200);
    EXPECT_EQ(tile(1)->x(), at.x) << "the tile no longer follows";
    EXPECT_EQ(tile(1)->y(), at.y);
  }
  // A release over a button drawn above the tile still ends the drag, and taps nothing.
  toGame();
  Point helpAt = middle(*game->getChildByName("btnHelp"));
  drag(5, helpAt);
  EXPECT_EQ(game->mcClickItem(), nullptr);
  EXPECT_EQ(tile(5)->x(), home(5).x);
  EXPECT_FALSE(game->getChildByName("mcHelp")->visible());
}

// Help has to restore what it stopped and no more: in the intro and the ending the timeline runs
// on, while in the game it was already resting and must stay so.
TEST_F(WordCardTest, TheHelpOverlayHoldsTheTimelineAndTheMusicUntilClosed) {
  struct Case {
    const char* phase;
    int frame;
    bool timelinePlays;
  };
  const Case cases[] = {{"intro", 200, true}, {"game", kGame, false}, {"ending", kGame + 40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    root = host<VEMA_05>("STUDY/VEMA/VEMA_05", "", true);
    game = root->game();
    // The ending lies behind the game frame, where the timeline waits, so all eight words are
    // answered to get there.
    if (c.frame > kGame) {
      toGame();
      for (int k = 0; k < 8; ++k) {
        drag(acceptedTile(), onQuestion());
        finishAnswer();
      }
    }
    playTo(c.frame);
    auto help = game->getChildByName("mcHelp");
    tap(*game->getChildByName("btnHelp"));
    EXPECT_TRUE(help->visible());
    EXPECT_FALSE(game->isPlaying());
    EXPECT_FALSE(musicPlays());
    int at = game->currentFrame();
    frames(30);
    EXPECT_EQ(game->currentFrame(), at);
    EXPECT_FALSE(musicPlays());
    // What the overlay covers takes no input.
    if (c.frame == kGame) {
      // The tile would normally follow this press and move; under the overlay it must stay at
      // home.
      Point t = middle(*tile(1));
      pointer.press(t.x, t.y);
      pointer.move(t.x + 100, t.y - 200);
      pointer.release(t.x + 100, t.y - 200);
      EXPECT_EQ(tile(1)->x(), home(1).x);
      EXPECT_EQ(game->clearCount, 0);
    }
    tap(*game->child<Container>("mcHelp")->getChildByName("btnClose"));
    EXPECT_FALSE(help->visible());
    EXPECT_EQ(game->isPlaying(), c.timelinePlays);
    frames(2);
    EXPECT_TRUE(musicPlays());
    // Two truth values are compared: the frame must have advanced if the timeline plays in this
    // phase and must be unchanged if it does not.
    EXPECT_EQ(game->currentFrame() > at, c.timelinePlays);
  }
}

TEST_F(WordCardTest, CardAnimationsGoOnBehindTheHelpOverlay) {
  toGame();
  drag(1, onQuestion());
  tap(*game->getChildByName("btnHelp"));
  // Runs with the overlay still open, so the word change cannot come from closing it.
  finishAnswer();
  EXPECT_EQ(question()->currentFrame(), 5) << "the answer card's end called up the next word";
}

TEST_F(WordCardTest, TheEndPopupCoversTheBoardAndItsOutStaysWithTheMusicOff) {
  std::vector<std::string> stageMessages;
  // Listens on the stage to catch the message wherever it was sent from, and records whether it
  // carries this very module. The listener reads root when the message arrives.
  stage->on(moa::content::DorvanEvent::CONTENTS_END, [&](Event& e) {
    auto* d = dynamic_cast<moa::content::DorvanEvent*>(&e);
    stageMessages.push_back(d && d->getSendingValue().object<VEMA_05>() == root ? "root" : "other");
  });
  toGame();
  for (int k = 0; k < 8; ++k) {
    drag(acceptedTile(), onQuestion());
    finishAnswer();
  }
  playTo(ani_1::kPopupFrame);
  // Two frames past the point where the popup's buttons are wired, so that they answer taps.
  frames(moa::activities::mc_popup_21::kWireFrame + 2);
  // Under the popup the board, the result cards and the game's buttons take no taps.
  tap(*game->getChildByName("btnOut"));
  tap(*game->getChildByName("btnHelp"));
  tap(*result(4));
  EXPECT_TRUE(hub->loads.empty());
  EXPECT_FALSE(game->getChildByName("mcHelp")->visible());
  EXPECT_FALSE(result(4)->isPlaying());
  EXPECT_TRUE(musicPlays());
  auto popup = clip("mcPopup");
  // The popup's out stays on the board: it does not read as the game's out, shown with it, which leaves.
  auto caption = [](DisplayObject& button) {
    auto label = std::dynamic_pointer_cast<TextField>(static_cast<Container&>(button).getChildByName("label"));
    return label ? label->text() : std::string("<no label>");
  };
  EXPECT_NE(caption(*popup->getChildByName("btnOut")), caption(*game->getChildByName("btnOut")));
  EXPECT_EQ(caption(*popup->getChildByName("btnOut")), "그만하기");
  tap(*popup->getChildByName("btnOut"));
  // Exactly one message must have arrived; a second would make the list longer.
  EXPECT_EQ(stageMessages, std::vector<std::string>{"root"});
  EXPECT_EQ(popup->currentFrame(), 1);
  EXPECT_EQ(root->currentFrameLabel(), "ready");
  EXPECT_FALSE(musicPlays());
  EXPECT_TRUE(hub->loads.empty()) << "the module stays loaded";
  // Help opened and closed there does not bring the music back.
  tap(*game->getChildByName("btnHelp"));
  // Closing help normally starts the music again, so this shows that it returns only if it had
  // been on.
  tap(*game->child<Container>("mcHelp")->getChildByName("btnClose"));
  frames(10);
  EXPECT_FALSE(musicPlays());
  // The game's out button still leads to the menu.
  tap(*game->getChildByName("btnOut"));
  EXPECT_EQ(hub->loads, std::vector<std::string>{moa::hubs::kKoreanMenuKey});
}

TEST_F(WordCardTest, OutDuringTheIntroOrTheGameAsksTheHubForTheKoreanMenuAtOnce) {
  for (int frame : {100, kGame}) {
    SCOPED_TRACE(frame);
    root = host<VEMA_05>("STUDY/VEMA/VEMA_05", "", true);
    game = root->game();
    playTo(frame);
    // An accepted drop first, so that leaving must also stop an answer animation in full swing.
    if (frame == kGame) drag(1, onQuestion());
    tap(*game->getChildByName("btnOut"));
    // The list holds a single key although the game is hosted anew for each frame, so the loads do
    // not carry over from one round to the next.
    EXPECT_EQ(hub->loads, std::vector<std::string>{"VEMA/VEMA_00.mod"});
    EXPECT_EQ(game->currentFrame(), 1);
    EXPECT_FALSE(game->isPlaying());
    EXPECT_EQ(clip("mcBgm")->currentFrameLabel(), "hide");
    EXPECT_EQ(root->currentFrameLabel(), "view");
    // Every clip inside the game is stopped.
    std::vector<const Clip*> playing;
    // A std::function, because the walk calls itself for nested containers. Clips are containers
    // too, so each child is tested for both roles.
    std::function<void(const Container&)> walk = [&](const Container& box) {
      for (const auto& kid : box.children()) {
        if (auto* c = dynamic_cast<const Clip*>(kid.get()); c && c->isPlaying()) playing.push_back(c);
        if (auto* b = dynamic_cast<const Container*>(kid.get())) walk(*b);
      }
    };
    walk(*game);
    // The message after the check is evaluated only when the check fails, and then the list has at
    // least one entry, so reading the first is valid.
    EXPECT_TRUE(playing.empty()) << playing.size() << " clips still play, the first " << playing[0]->name();
    tap(*game->getChildByName("btnOut"));
    EXPECT_EQ(hub->loads.size(), 1u) << "leaving is heard once";
  }
}

TEST_F(WordCardTest, HostCommandsPauseResumeAndLeaveThroughTheRoot) {
  using moa::content::DorvanEvent;
  // Commands are sent to the root, as the host does, and the root has to pass them on to the game.
  auto send = [this](const char* type) {
    DorvanEvent e(type);
    root->dispatchEvent(e);
  };
  frames(2);  // on the display: the exit command is heard from now on
  EXPECT_TRUE(root->hearsHostCommands());
  // A frame in the intro, where both the timeline and the music run, so pausing and resuming show
  // on both.
  playTo(300);
  send(DorvanEvent::DEACTIVE_APPLICATION);
  EXPECT_FALSE(game->isPlaying());
  EXPECT_FALSE(musicPlays());
  send(DorvanEvent::ACTIVE_APPLICATION);
  EXPECT_TRUE(game->isPlaying());
  EXPECT_TRUE(musicPlays());
  // In the game the timeline rests: pausing stops the clips inside it and resuming plays the same ones.
  toGame();
  // The pause has to be remembered clip by clip: the question card was moving and must go on,
  // while the fail clip was at rest and must not start.
  ASSERT_TRUE(itemOf(question())->isPlaying());
  send(DorvanEvent::DEACTIVE_APPLICATION);
  EXPECT_FALSE(itemOf(question())->isPlaying());
  EXPECT_FALSE(clip("mcFail")->isPlaying());
  send(DorvanEvent::ACTIVE_APPLICATION);
  EXPECT_TRUE(itemOf(question())->isPlaying());
  EXPECT_FALSE(clip("mcFail")->isPlaying()) << "what was not playing stays";
  EXPECT_EQ(game->currentFrame(), kGame);
  send(DorvanEvent::EXIT_CONTENTS);
  EXPECT_EQ(hub->loads, std::vector<std::string>{moa::hubs::kKoreanMenuKey});
  EXPECT_EQ(game->currentFrameLabel(), "ready");
  EXPECT_EQ(clip("mcBgm")->currentFrameLabel(), "hide");
  // From here on the root is deaf to host commands, so the second exit adds no further load.
  send(DorvanEvent::REMOVE_EVENTLISTENER);
  EXPECT_FALSE(root->hearsHostCommands());
  send(DorvanEvent::EXIT_CONTENTS);
  EXPECT_EQ(hub->loads.size(), 1u);
}

// The game inside the Korean hub, which loads its children through the program's registry.
class WordCardHubTest : public HostedModuleTest {
 protected:
  // The hub creates its children by key from the global registry, so the program's modules have to
  // be registered before it is hosted.
  void SetUp() override {
    HostedModuleTest::SetUp();
    moa::registerModules(ModuleRegistry::global());
  }
};

TEST_F(WordCardHubTest, LeavingOrTheBackKeyBringsTheKoreanMenuBackAndNothingOfTheGameGoesOn) {
  enum class Leave { OutButton, BackKeyWhileDragging };
  for (Leave how : {Leave::OutButton, Leave::BackKeyWhileDragging}) {
    SCOPED_TRACE(how == Leave::OutButton ? "out button" : "back key during a drag");
    // A full hub takes the place of the recording one, so leaving really swaps the content and the
    // game's unloading can be observed.
    auto korn = host<moa::hubs::StudyHub>("STUDY/korn", "name=x&sound=2");
    ASSERT_TRUE(korn);
    frames(3);
    korn->loadContents("5");
    frames(3);
    auto cards = std::dynamic_pointer_cast<VEMA_05>(korn->contentLoader()->content());
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->fields().get("mainfilename").text(), moa::hubs::kKoreanMenuKey);
    auto g = cards->game();
    // Waits with a limit, so a stalled intro ends in the assertion below and not in an endless
    // loop.
    for (int i = 0; i < 800 && g->currentFrame() != kGame; ++i) frames(1);
    ASSERT_EQ(g->currentFrame(), kGame);
    // A weak pointer does not keep the game alive, so it shows whether anything else still does.
    std::weak_ptr<VEMA_05> gone = cards;
    EXPECT_GT(Mixer::playingCount(), 0) << "the music plays during the game";
    if (how == Leave::OutButton) {
      tap(*g->getChildByName("btnOut"));
    } else {
      Point t = middle(*g->getChildByName("mcText01"));
      pointer.press(t.x, t.y);
      // The drag is left open with the tile in the air, so the game is unloaded while it holds the
      // pointer.
      pointer.move(t.x, t.y - 100);
      korn->backKey();
    }
    // The test's own pointers are dropped first; with either kept, the game would stay alive and
    // the check below could not succeed.
    g.reset();
    cards.reset();
    frames(4);
    // In the drag case this release arrives after the game has gone, and must not reach the tile
    // that was held.
    pointer.release(500, 500);
    EXPECT_TRUE(gone.expired()) << "the game is unloaded";
    EXPECT_TRUE(std::dynamic_pointer_cast<moa::menus::VEMA_00>(korn->contentLoader()->content()))
        << "the Korean menu is back";
    // Time for a delayed sound to start, if a timer or clip of the game had survived.
    frames(30);
    EXPECT_EQ(Mixer::playingCount(), 0) << "no sound of the game plays on";
    Mixer::stopAll();
    // The hub is unloaded and given a frame to finish before the loader is dropped, so the second
    // way of leaving starts without remains of the first.
    loader->unload();
    frames(1);
    loader.reset();
  }
}

}  // namespace
}  // namespace contenttest
