// The end of a book: the dialog three seconds after the last page is first reached, its answers, the
// back key, and the return to the caller.
#include "ReaderTestSupport.h"
#include "platform/sound/Mixer.h"

namespace readertest {

using moa::PgroupA;

class BookEnd : public ReaderFixture {
 protected:
  // A two-page book: the first turn, by the next button or by a swipe, reaches the last page.
  PgroupA& openAndTurn(NavDataPtr data, double segmentMs = 0, bool bySwipe = false) {
    writeBook(data->record("arg")->text("name"), plainBook(2, segmentMs));
    open(std::move(data));
    waitLoaded();
    settle();
    if (bySwipe) {
      swipe(-800);
    } else {
      group().pass(true);
    }
    advance(520);
    return group();
  }
};

TEST_F(BookEnd, TheDialogOpensThreeSecondsAfterTheLastPageSettles) {
  int n = 0;
  for (bool bySwipe : {false, true}) {
    SCOPED_TRACE(bySwipe ? "by a swipe" : "by the next button");
    arrivals.clear();
    PgroupA& g = openAndTurn(record("LB", "LB_" + std::to_string(++n)), 0, bySwipe);
    ASSERT_EQ(g.curPage(), 2);
    EXPECT_TRUE(g.read());
    EXPECT_TRUE(g.modal());
    // Dragging and both bars are off while the end timer runs.
    EXPECT_FALSE(g.barB()->active());
    press(960, 540);
    EXPECT_FALSE(g.drag());
    release(960, 540);
    advance(2900);
    EXPECT_EQ(g.wndB(), nullptr);
    advance(150);
    ASSERT_NE(g.wndB(), nullptr);
    EXPECT_TRUE(g.wndB()->isOpen());
    EXPECT_EQ(g.wndB()->parent(), reader());
    // The reader is wired again underneath, but the dim takes every touch, beside the dialog as on it.
    EXPECT_TRUE(g.barB()->active());
    for (Point p : {Point{960, 540}, Point{100, 1000}}) {
      press(p.x, p.y);
      EXPECT_FALSE(g.drag()) << p.x;
      release(p.x, p.y);
    }
    EXPECT_TRUE(g.wndB()->isOpen());
    EXPECT_TRUE(arrivals.empty());
    g.close();
    advance(600);
  }
}

TEST_F(BookEnd, AnswersAndTheBackKey) {
  enum class Act { Leave, ReadAgain, BackWithDialog, BackDuringTimer, TapOnMask };
  struct Case {
    const char* what;
    Act act;
    bool dialogOpened;
    bool leaves;
    bool readAgain;
  } cases[] = {
      {"leave button", Act::Leave, true, true, false},
      {"read-again button", Act::ReadAgain, true, true, true},
      {"back key with the dialog open", Act::BackWithDialog, true, true, false},
      {"back key during the end timer", Act::BackDuringTimer, false, true, false},
      {"a tap on the dim mask", Act::TapOnMask, true, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    arrivals.clear();
    NavDataPtr data = record("MB", "MB_" + std::to_string(++n), Value(2));
    PgroupA& g = openAndTurn(data);
    uiPageA* first = reader();
    advance(c.act == Act::BackDuringTimer ? 1000 : 3100);
    switch (c.act) {
      case Act::Leave:
        tapOn(*g.wndB()->body()->btnB().get());
        break;
      case Act::ReadAgain:
        tapOn(*g.wndB()->body()->btnA().get());
        break;
      case Act::BackWithDialog:
      case Act::BackDuringTimer:
        nav->backKey();
        break;
      case Act::TapOnMask:
        tap(100, 1000);
        break;
    }
    loop.runTurn();
    // What the reader shows now: the view goes once the next screen has faded in.
    EXPECT_EQ(g.wndB() != nullptr, c.dialogOpened);
    if (g.wndB()) {
      EXPECT_EQ(g.wndB()->isOpen(), !c.leaves);
    }
    EXPECT_EQ(g.active(), !c.leaves);
    if (!c.leaves) {
      EXPECT_TRUE(arrivals.empty());
      g.close();
      advance(600);
    } else if (c.readAgain) {
      // A new reader with the very same record; leaving it later goes to the first one's caller.
      EXPECT_TRUE(arrivals.empty());
      ASSERT_NE(reader(), nullptr);
      ASSERT_NE(reader(), first);
      EXPECT_EQ(reader()->data(), data);
      waitLoaded();
      EXPECT_EQ(group().curPage(), 1);
      group().close();
      advance(600);
    } else {
      advance(600);
    }
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].view, "uiMasterB");
    ASSERT_NE(arrivals[0].data, nullptr);
    EXPECT_EQ(arrivals[0].data->number("page"), 2);
  }
}

TEST_F(BookEnd, TheDialogsButtonsLookAndSound) {
  PgroupA& g = openAndTurn(record("LC", "LC_1"));
  advance(3100);
  ASSERT_NE(g.wndB(), nullptr);
  moa::DbodyB& body = *g.wndB()->body();
  const int before = Mixer::playingCount();
  Point a = centre(*body.btnA().get());
  press(a.x, a.y);
  EXPECT_TRUE(body.btnA().imgC()->visible());
  EXPECT_FALSE(body.btnA().imgN()->visible());
  EXPECT_EQ(Mixer::playingCount(), before);
  moveTo(10, 10);
  release(10, 10);
  EXPECT_TRUE(body.btnA().imgN()->visible());
  EXPECT_TRUE(g.wndB()->isOpen());
  Point b = centre(*body.btnB().get());
  press(b.x, b.y);
  EXPECT_FALSE(body.btnB().mask()->visible());
  EXPECT_EQ(Mixer::playingCount(), before);
  release(b.x, b.y);
  EXPECT_FALSE(g.wndB()->isOpen());
}

TEST_F(BookEnd, TheLastPagesNarrationGoesOnUnderTheDialogAndStopsWhenLeft) {
  PgroupA& g = openAndTurn(record("LD", "LD_1"), 8000);
  ASSERT_TRUE(g.sndPlay()->active());
  advance(3100);
  ASSERT_TRUE(g.wndB()->isOpen());
  EXPECT_TRUE(g.sndPlay()->active());
  EXPECT_EQ(Mixer::playingCount(), 1);
  tapOn(*g.wndB()->body()->btnB().get());
  EXPECT_FALSE(g.sndPlay()->active());
  EXPECT_EQ(Mixer::playingCount(), 0);
}

// Every code of the reader's column, "ME" and "MF" too (no screen sends them); a day page's page is
// copied from the record, not derived from the code.
TEST_F(BookEnd, ReturnsToTheCallerByItsCode) {
  struct Case {
    const char* from;
    Value page;
    const char* view;
  } cases[] = {
      {"LA", Value(), "uiLibraryA"}, {"LB", Value(), "uiLibraryB"}, {"LE", Value(), "uiLibraryE"},
      {"LH", Value(), "uiLibraryH"}, {"MA", Value(1), "uiMasterA"}, {"MB", Value(2), "uiMasterB"},
      {"MC", Value(3), "uiMasterA"}, {"MD", Value(4), "uiMasterB"}, {"HA", Value(), "uiHomeA"},
      {"KA", Value(), "uiKeyA"},     {"ME", Value(3), "uiMasterA"}, {"MF", Value(1), "uiMasterB"},
      {"HB", Value(), "uiHomeB"},    {"LD", Value(), "uiLibraryD"}, {"LG", Value(), "uiLibraryG"},
  };
  writeBook("LA_1", plainBook(2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    arrivals.clear();
    open(record(c.from, "LA_1", c.page));
    waitLoaded();
    settle();
    tapOn(*group().barB()->btnA().get());  // the close tab shows after the first settle
    advance(600);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].view, c.view);
    if (c.page.isNull()) {
      EXPECT_EQ(arrivals[0].data, nullptr);
    } else {
      ASSERT_NE(arrivals[0].data, nullptr);
      EXPECT_EQ(arrivals[0].data->number("page"), c.page.number());
    }
  }
  // An unknown code pushes nothing.
  arrivals.clear();
  open(record("ZZ", "LA_1"));
  waitLoaded();
  nav->backKey();
  advance(600);
  EXPECT_TRUE(arrivals.empty());
  EXPECT_FALSE(group().active());
}

TEST_F(BookEnd, TheCloseButtonIsOffDuringButtonTurnsAndTheEndTimerButWorksDuringASwipe) {
  writeBook("LE_1", plainBook(4));
  auto showClose = [&](PgroupA& g) {
    if (!g.barB()->stay()) g.barB()->move(), advance(450);
  };
  // Button turns to page 3, a swipe onto page 4: the end timer locks the close button.
  open(record("LE", "LE_1"));
  waitLoaded();
  settle();
  PgroupA& g = group();
  g.pass(true);
  tapOn(*g.barB()->btnA().get());
  EXPECT_TRUE(g.active());
  advance(520);
  g.pass(true);
  advance(520);
  ASSERT_EQ(g.curPage(), 3);
  swipe(-800);
  advance(520);
  ASSERT_EQ(g.curPage(), 4);
  ASSERT_TRUE(g.modal());
  showClose(g);
  tapOn(*g.barB()->btnA().get());
  EXPECT_TRUE(g.active());
  EXPECT_TRUE(arrivals.empty());
  g.close();
  advance(600);

  // During a swipe it works.
  arrivals.clear();
  open(record("LE", "LE_1"));
  waitLoaded();
  settle();
  PgroupA& h = group();
  swipe(-800);
  ASSERT_TRUE(h.animate());
  showClose(h);
  tapOn(*h.barB()->btnA().get());
  EXPECT_FALSE(h.active());
  advance(600);
  EXPECT_EQ(arrivals.size(), 1u);
}

}  // namespace readertest

namespace readertest {

// On a device that is not at 240 dpi the reader scales itself, and the dialog, inside it, fills it.
TEST_F(BookEnd, TheReaderAndItsDialogFitTheDevice) {
  moa::cGlobal::setSize(960, 540);
  moa::cGlobal::setScale(160);
  PgroupA& g = openAndTurn(record("LA", "LA_9"));
  uiPageA* view = reader();
  EXPECT_DOUBLE_EQ(view->scaleX(), 0.5);
  EXPECT_DOUBLE_EQ(view->scaleY(), 0.5);
  advance(3100);
  ASSERT_NE(g.wndB(), nullptr);
  Rect mask = g.wndB()->body()->mask()->getBounds(stage.get());
  EXPECT_DOUBLE_EQ(mask.width, 960);
  EXPECT_DOUBLE_EQ(mask.height, 540);
  EXPECT_DOUBLE_EQ(mask.x, 0);
}

}  // namespace readertest
