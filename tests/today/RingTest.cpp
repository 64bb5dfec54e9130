// The ring of today's learning: slots, turns, thresholds, the entry fade, page flags and its departures.
#include "TodayFixture.h"
#include "platform/render/StageRenderer.h"

namespace moa::today {
namespace {

std::string codes(Mgroup& g) {
  std::string out;
  for (int k = 0; k < 4; ++k) out += (k ? " " : "") + g.page(k)->code();
  return out;
}

TEST_F(TodayTest, SlotsHoldTheTwoDayPagesAlternatelyStartingWithThePageOfTheRecord) {
  struct Case {
    const char* view;
    unsigned page;
    const char* slots;
  } cases[] = {
      {"uiMasterA", 1, "MA MC MA MC"},
      {"uiMasterA", 3, "MC MA MC MA"},
      {"uiMasterB", 2, "MB MD MB MD"},
      {"uiMasterB", 4, "MD MB MD MB"},
      // A page of the other edition, or of no edition, opens on the edition's first day page.
      {"uiMasterA", 2, "MA MC MA MC"},
      {"uiMasterB", 3, "MB MD MB MD"},
      {"uiMasterB", 6, "MB MD MB MD"},
      {"uiMasterA", 0, "MA MC MA MC"},
  };
  for (const auto& c : cases) {
    arrive(c.view, onReturn(c.page), 600);
    EXPECT_EQ(codes(ring()), c.slots) << c.view << " " << c.page;
    EXPECT_EQ(shownSlot(), 0) << c.view << " " << c.page;
    EXPECT_EQ(ring().page(0)->code(), shown().code());
  }
}

TEST_F(TodayTest, EachSwipeBringsInTheOtherDayPageWithoutEnd) {
  // Swipes of 400 units: positive drags the pages to the right (the page on the left comes in).
  struct Case {
    std::vector<double> swipes;
    double curPos;
    int curIDX;
    const char* shown;
  } cases[] = {
      {{-400}, 1, 1, "MD"},
      {{-400, -400}, 2, 2, "MB"},
      {{-400, -400, -400, -400}, 4, 0, "MB"},
      {{-400, -400, -400, -400, -400}, 5, 1, "MD"},
      {{400}, -1, 3, "MD"},
      {{400, 400}, -2, 2, "MB"},
      {{400, 400, 400}, -3, 1, "MD"},
      {{400, 400, 400, 400}, -4, 0, "MB"},
      {{400, 400, 400, 400, 400, 400}, -6, 2, "MB"},
      {{-400, 400}, 0, 0, "MB"},
      {{400, -400, -400}, 1, 1, "MD"},
  };
  for (const auto& c : cases) {
    arrive("uiMasterB", onReturn(2), 600);
    for (double dx : c.swipes) {
      swipe(dx);
      loop_.advance(600);
    }
    Mgroup& g = ring();
    EXPECT_EQ(g.curPos(), c.curPos);
    EXPECT_EQ(g.curIDX(), c.curIDX);
    EXPECT_EQ(shownSlot(), c.curIDX);
    EXPECT_EQ(shown().code(), c.shown);
    EXPECT_EQ(g.body()->x(), -g.stdWidth() * c.curPos);
    // A page on both sides of the shown one after every settle.
    std::vector<double> screen;
    for (int k = 0; k < 4; ++k) screen.push_back(g.body()->x() + g.slot(k)->x());
    std::sort(screen.begin(), screen.end());
    EXPECT_NE(std::find(screen.begin(), screen.end(), -1921.0), screen.end());
    EXPECT_NE(std::find(screen.begin(), screen.end(), 1921.0), screen.end());
  }
}

TEST_F(TodayTest, AfterTheFirstSettleSlotBIsOnTheRightSlotDOnTheLeftAndSlotCTwoPagesLeft) {
  arrive("uiMasterA", onReturn(1), 600);
  EXPECT_EQ(ring().slot(0)->x(), 0);
  EXPECT_EQ(ring().slot(1)->x(), 1921);
  EXPECT_EQ(ring().slot(2)->x(), 3842 - 7684);
  EXPECT_EQ(ring().slot(3)->x(), 5763 - 7684);
  EXPECT_EQ(ring().slot(0)->width(), 1920);
}

TEST_F(TodayTest, ThresholdsOfTurnsAndTaps) {
  // A release beyond a fifth of the page width turns one page; exactly 384.2 snaps back.
  struct Case {
    double dx;
    double curPos;
  } turns[] = {{384.2, 0}, {384.3, -1}, {-384.2, 0}, {-384.3, 1}, {50, 0}, {1900, -1}, {-1900, 1}};
  for (const auto& c : turns) {
    arrive("uiMasterA", onReturn(1), 600);
    swipe(c.dx);
    loop_.advance(600);
    EXPECT_EQ(ring().curPos(), c.curPos) << c.dx;
    EXPECT_EQ(ring().body()->x(), -1921 * c.curPos) << c.dx;
  }
  // A drag of up to 50 units released over the tile where it began opens it; 51 opens nothing.
  struct Tap {
    double dx;
    bool opens;
  } taps[] = {{0, true}, {50, true}, {-50, true}, {51, false}, {-51, false}};
  for (const auto& c : taps) {
    arrive("uiMasterA", onReturn(1), 600);
    Destination::arrived.clear();
    Point at = centre(*tile(shown(), "mnuB")->get());
    drag(at.x, c.dx, at.y);
    loop_.advance(600);
    EXPECT_EQ(Destination::arrived.count("uiPageA"), c.opens ? 1u : 0u) << c.dx;
    loop_.advance(600);
  }
}

TEST_F(TodayTest, ADragOfMoreThanFiftyUnitsBlocksTheButtonsUntilTheSettleAndStopsTheHighlightForGood) {
  arrive("uiMasterB", fromHome(2), 1100);
  Mbody& first = shown();
  EXPECT_TRUE(blinking(first));
  input_.press(0, 1000);
  input_.move(60, 1000);
  input_.release(60, 1000);
  EXPECT_FALSE(tile(first, "mnuA")->active());
  EXPECT_FALSE(first.home()->active());
  EXPECT_FALSE(blinking(first));
  EXPECT_FALSE(first.highlight()->get()->visible());
  loop_.advance(600);  // snapped back to the same page
  EXPECT_EQ(ring().curPos(), 0);
  EXPECT_TRUE(tile(first, "mnuA")->active());
  EXPECT_TRUE(first.home()->active());
  loop_.advance(3000);
  EXPECT_FALSE(first.highlight()->get()->visible());
}

TEST_F(TodayTest, ANewDragIsIgnoredWhileTheContainerMovesButTapsStillOpenTiles) {
  // On a return the drag is wired before the first settle ends.
  arrive("uiMasterA", onReturn(1), 100);
  ASSERT_TRUE(ring().animating());
  input_.press(0, 1000);
  input_.move(800, 1000);
  EXPECT_EQ(ring().body()->x(), 0);
  input_.release(800, 1000);
  loop_.advance(600);
  EXPECT_EQ(ring().curPos(), 0);
  // A plain tap starts a movement too.
  input_.press(0, 1000);  // a plain tap: the ring still moves for 0.5 s
  input_.release(0, 1000);
  loop_.advance(400);
  EXPECT_TRUE(ring().animating());
  drag(0, 800);
  EXPECT_EQ(ring().body()->x(), 0);
  Destination::arrived.clear();
  tap(*tile(shown(), "mnuC")->get());
  loop_.runTurn();
  EXPECT_EQ(Destination::arrived.count("uiPlayV"), 1u);
}

TEST_F(TodayTest, AfterTheMovementADragFollowsThePointerWithinOnePageLeftAndTwoRight) {
  arrive("uiMasterA", onReturn(1), 600);
  input_.press(500, 1000);
  input_.move(700, 1000);
  EXPECT_EQ(ring().body()->x(), 200);  // the container keeps the pointer's offset
  input_.move(500 + 5000, 400);
  EXPECT_EQ(ring().body()->x(), 3842);
  EXPECT_EQ(ring().body()->y(), 0) << "y stays fixed";
  input_.move(-5000, 1000);
  EXPECT_EQ(ring().body()->x(), -1921);
  input_.release(-5000, 1000);
  loop_.advance(600);
  EXPECT_EQ(ring().curPos(), 1);
}

TEST_F(TodayTest, WhileDraggingTheBlackFillShowsAsAOneUnitSeamBetweenSlots) {
  arrive("uiMasterA", onReturn(1), 600);
  input_.press(1000, 1000);
  input_.move(500, 1000);  // slot A ends at 1419, slot B begins at 1421
  ASSERT_EQ(ring().body()->x(), -500);
  auto r = platform::StageRenderer::createSoftware(1920, 1080);
  r->render(*stage_);
  const uint32_t seam = r->pixel(1420, 540);
  EXPECT_EQ(seam & 0xFFFFFF, 0u) << std::hex << seam;
  EXPECT_NE(r->pixel(1419, 540) & 0xFFFFFF, 0u) << "slot A's background";
  EXPECT_NE(r->pixel(1421, 540) & 0xFFFFFF, 0u) << "slot B's background";
  input_.release(500, 1000);
}

TEST_F(TodayTest, ALostPointerEndsTheDragAndTheRingGoesOn) {
  arrive("uiMasterA", onReturn(1), 600);
  input_.press(0, 1000);
  input_.move(500, 1000);
  input_.cancel();
  loop_.advance(600);
  EXPECT_EQ(ring().curPos(), -1);
  swipe(-500);
  loop_.advance(600);
  EXPECT_EQ(ring().curPos(), 0);
}

TEST_F(TodayTest, TheEntryFadeRunsOnlyOnArrivalFromAHome) {
  struct Case {
    NavDataPtr data;
    bool fades;
  } cases[] = {
      {fromHome(1), true}, {onReturn(1), false}, {NavData::make({{"page", 1}, {"entry", false}}), false}};
  for (const auto& c : cases) {
    cGlobal::clear();
    nav_->push("uiMasterA", c.data, 0);
    loop_.advance(40);
    Mgroup& g = ring();
    EXPECT_EQ(g.body()->alpha() < 0.1, c.fades) << c.fades;
    EXPECT_EQ(g.wired(), !c.fades);
    EXPECT_EQ(tile(shown(), "mnuA")->active(), !c.fades);
    loop_.advance(500);  // the first settle
    EXPECT_EQ(g.wired(), !c.fades);
    EXPECT_EQ(speaking(shown()), !c.fades) << "a return activates the starting page at its first settle";
    EXPECT_EQ(g.data()->boolean("entry"), c.fades);
    loop_.advance(500);  // the fade's end
    EXPECT_EQ(g.body()->alpha(), 1.0);
    EXPECT_TRUE(g.wired());
    EXPECT_TRUE(speaking(shown()));
    EXPECT_FALSE(g.data()->boolean("entry"));
    loop_.advance(600);
  }
}

TEST_F(TodayTest, DuringTheFadeNoDragAndNoTileAnswer) {
  arrive("uiMasterB", fromHome(2), 700);
  drag(0, 800);
  tap(*tile(shown(), "mnuB")->get());
  loop_.advance(200);
  EXPECT_EQ(ring().curPos(), 0);
  EXPECT_EQ(ring().body()->x(), 0);
  EXPECT_TRUE(Destination::arrived.empty());
}

TEST_F(TodayTest, GuideAndHighlightFollowThePageFlags) {
  // From a home: the starting page speaks and blinks once; its twin two swipes on is silent; the other
  // page speaks on its first showing; a return after a home arrival speaks again.
  cGlobal::clear();
  arrive("uiMasterB", fromHome(2), 1100);
  Mgroup* g = &ring();
  EXPECT_TRUE(speaking(*g->page(0)));
  EXPECT_TRUE(blinking(*g->page(0)));
  EXPECT_TRUE(cGlobal::table.page.usable(cGlobal::_MB));
  EXPECT_FALSE(cGlobal::table.page.usable(cGlobal::_MD));
  swipe(-400);
  EXPECT_FALSE(g->page(0)->guide()->snd()->playing()) << "a turn stops every sound at the release";
  loop_.advance(600);
  EXPECT_TRUE(speaking(*g->page(1)));
  EXPECT_TRUE(blinking(*g->page(1)));
  EXPECT_TRUE(cGlobal::table.page.usable(cGlobal::_MD));
  swipe(-400);
  loop_.advance(600);
  EXPECT_EQ(shownSlot(), 2);
  EXPECT_FALSE(speaking(*g->page(2)));
  EXPECT_EQ(g->page(2)->guide()->snd(), nullptr);
  EXPECT_FALSE(blinking(*g->page(2)));

  // A return to a page whose flag is set plays nothing.
  arrive("uiMasterB", onReturn(4), 600);
  EXPECT_EQ(shown().code(), "MD");
  EXPECT_EQ(shown().guide()->snd(), nullptr);

  // A home arrival clears the flags.
  cGlobal::clear();
  arrive("uiMasterB", onReturn(4), 600);
  EXPECT_TRUE(speaking(shown()));

  // With the sound setting off: no guide, no highlight, but the flag is set.
  cGlobal::clear();
  cGlobal::effect = cGlobal::_EFFECT_OFF;
  arrive("uiMasterA", fromHome(1), 1100);
  EXPECT_EQ(shown().guide()->snd(), nullptr);
  EXPECT_FALSE(blinking(shown()));
  EXPECT_TRUE(cGlobal::table.page.usable(cGlobal::_MA));
}

TEST_F(TodayTest, ATurnEitherWayStopsEverySoundAtTheReleaseAndASnapBackNone) {
  struct Case {
    double dx;
    bool plays;
  } cases[] = {{300, true}, {-300, true}, {400, false}, {-400, false}};
  for (const auto& c : cases) {
    cGlobal::clear();
    arrive("uiMasterA", onReturn(1), 600);
    Mbody& page = shown();
    ASSERT_TRUE(speaking(page));
    swipe(c.dx);
    EXPECT_EQ(speaking(page), c.plays) << c.dx;
    loop_.advance(600);
    EXPECT_EQ(speaking(page), c.plays) << c.dx;
  }
}

TEST_F(TodayTest, TheBackKeyAndEachHomeButtonOpenTheHomeOfTheEdition) {
  struct Case {
    const char* view;
    unsigned page;
    bool backKey;
    const char* home;
  } cases[] = {
      {"uiMasterA", 1, true, "uiHomeB"},  {"uiMasterB", 2, true, "uiHomeA"},
      {"uiMasterA", 1, false, "uiHomeB"}, {"uiMasterA", 3, false, "uiHomeB"},
      {"uiMasterB", 2, false, "uiHomeA"}, {"uiMasterB", 4, false, "uiHomeA"},
  };
  for (const auto& c : cases) {
    arrive(c.view, onReturn(c.page), 600);
    Destination::arrived.clear();
    if (c.backKey) {
      input_.keyDown(kKeyBack);
    } else {
      tap(*shown().home()->get());
    }
    loop_.runTurn();
    ASSERT_EQ(Destination::arrived.count(c.home), 1u) << c.view << " " << c.page;
    EXPECT_EQ(Destination::arrived[c.home], nullptr);
    EXPECT_TRUE(nav_->inTransition());
    loop_.advance(600);
  }
}

TEST_F(TodayTest, ALeftRingFadesAndSettlesNoMore) {
  // The back key during the entry fade: its end activates nothing and the page flag stays clear.
  cGlobal::clear();
  arrive("uiMasterB", fromHome(2), 600);
  Mgroup& g = ring();
  input_.keyDown(kKeyBack);
  EXPECT_TRUE(g.leaving());
  loop_.advance(100);
  EXPECT_FALSE(cGlobal::table.page.usable(cGlobal::_MB));
  loop_.advance(1000);
  EXPECT_FALSE(cGlobal::table.page.usable(cGlobal::_MB));
  EXPECT_EQ(Destination::count["uiHomeA"], 1);

  // A tile tapped on a return before the first settle: the settle activates nothing.
  cGlobal::clear();
  arrive("uiMasterA", onReturn(1), 100);
  tap(*tile(shown(), "mnuD")->get());
  loop_.advance(1000);
  EXPECT_FALSE(cGlobal::table.page.usable(cGlobal::_MA));
  EXPECT_EQ(Destination::count["uiPlayV"], 1);
}

TEST_F(TodayTest, ATileWhoseScreenIsNotBuiltLeavesTheRingAsItWas) {
  registry_.remove("uiPageA");
  arrive("uiMasterA", onReturn(1), 600);
  tap(*tile(shown(), "mnuB")->get());
  loop_.advance(600);
  EXPECT_FALSE(ring().leaving());
  swipe(-400);
  loop_.advance(600);
  EXPECT_EQ(ring().curPos(), 1);
  tap(*tile(shown(), "mnuA")->get());
  loop_.runTurn();
  EXPECT_EQ(Destination::count["uiPlayV"], 1);
}

}  // namespace
}  // namespace moa::today

namespace moa::today {
namespace {

// The desktop draws only what changed: the entry fade, the blinking highlight and a turn of the ring.
TEST_F(TodayTest, FramesDrawnWhereTheRingChangedEqualWholeFrames) {
  cGlobal::clear();
  nav_->push("uiMasterB", fromHome(2), 0);
  EXPECT_GT(expectChangedFramesMatchWholeFrames(1500, 50), 10) << "the fade and the blink draw";
  swipe(-400);
  expectChangedFramesMatchWholeFrames(800, 40);
  EXPECT_EQ(shownSlot(), 1);
}

}  // namespace
}  // namespace moa::today
