// The reader's screen: loading behind the busy panel, the strip of three layers, swipes and buttons.
#include "ReaderTestSupport.h"
#include "platform/sound/Mixer.h"

namespace readertest {

using moa::PgroupA;

class Reader : public ReaderFixture {};

TEST_F(Reader, OpensBehindTheAnimatedBusyPanelWithEveryPictureDecoded) {
  BookSpec spec = plainBook(3);
  spec.pages[1].pictures = {{100, 80}, {100, 80}};
  writeBook("LF_1", spec);
  uiPageA* view = open(record("LF", "LF_1"));
  ASSERT_NE(view, nullptr);
  PgroupA& g = group();
  ASSERT_NE(g.pnlMask(), nullptr);
  EXPECT_EQ(g.pnlMask()->parent(), view);
  EXPECT_EQ(g.lyrBody()->parent(), nullptr);
  const double turned = g.pnlMask()->getChildByName("ptrMask")->rotation();
  waitLoaded();
  ASSERT_TRUE(g.active());
  // The panel kept turning while the book loaded, and is gone once the book shows.
  EXPECT_NE(g.pnlMask()->getChildByName("ptrMask")->rotation(), turned);
  EXPECT_EQ(g.pnlMask()->parent(), nullptr);
  EXPECT_EQ(g.lyrBody()->parent(), view);
  ASSERT_EQ(g.pgMax(), 3);
  for (const moa::BookPage& p : *g.aryPage()) EXPECT_EQ(p.img.size(), p.cnt) << "page " << p.idx;
  // Page 1 in layer A and page 2 (two pictures side by side, centred) in layer B.
  EXPECT_EQ(layerPages(), (std::vector<int>{1, 2, 0}));
  auto pgB = std::static_pointer_cast<Container>(g.aryUI()[1]->getChildByName("pgB"));
  ASSERT_EQ(pgB->numChildren(), 2);
  const double s = g.aryPage()->at(1).s;
  EXPECT_DOUBLE_EQ(s, 1920.0 / 200);  // the width decides
  EXPECT_DOUBLE_EQ(pgB->getChildAt(0)->x(), (1920 - 200 * s) / 2);
  EXPECT_DOUBLE_EQ(pgB->getChildAt(1)->x(), (1920 - 200 * s) / 2 + 100 * s);
  // A book without narration has no narration player and no bar: the close tab lies over the strip.
  EXPECT_EQ(g.sndPlay(), nullptr);
  EXPECT_EQ(g.barA(), nullptr);
  ASSERT_NE(g.barB(), nullptr);
  EXPECT_EQ(view->getChildIndex(g.barB()->get().get()), view->numChildren() - 1);
  EXPECT_EQ(g.ing(), "IMG");
}

TEST_F(Reader, ANarratedBookHasItsBarBetweenTheStripAndTheCloseTab) {
  writeBook("LA_1", plainBook(3, 1000));
  uiPageA* view = open(record("LA", "LA_1"));
  waitLoaded();
  PgroupA& g = group();
  ASSERT_NE(g.sndPlay(), nullptr);
  ASSERT_NE(g.barA(), nullptr);
  EXPECT_EQ(g.ing(), "SND");
  const int strip = view->getChildIndex(g.lyrBody().get());
  const int bar = view->getChildIndex(g.barA()->get().get());
  const int tab = view->getChildIndex(g.barB()->get().get());
  EXPECT_LT(strip, bar);
  EXPECT_LT(bar, tab);
  EXPECT_TRUE(g.barA()->btnD().get()->visible());
  EXPECT_FALSE(g.barA()->btnC().get()->visible());
}

// The settle after each turn of a five-page book: which layer got which page, and that the three
// layers stand before, on and after the page shown.
TEST_F(Reader, FiveLayerRotationLoadsAndEmptiesTheSpareLayer) {
  writeBook("LB_1", plainBook(5));
  open(record("LB", "LB_1"));
  waitLoaded();
  settle();
  PgroupA& g = group();
  // The initial settle moved layer C before page 1.
  EXPECT_EQ(layerXs(), (std::vector<double>{0, 1921, -1921}));
  struct Case {
    bool forward;
    int page;
    char mode;
    int spare;               // the layer filled or emptied
    std::vector<int> pages;  // what layers A, B, C show afterwards
  } cases[] = {
      {true, 2, 'U', 2, {1, 2, 3}},   // page 3 into the third layer
      {true, 3, 'U', 0, {4, 2, 3}},   // page 4 into the first layer
      {false, 2, 'U', 0, {1, 2, 3}},  // back: page 1 into the first layer again
      {false, 1, 'C', 2, {1, 2, 0}},  // back to 1: the slot before page 1 is emptied
      {true, 2, 'U', 2, {1, 2, 3}},  {true, 3, 'U', 0, {4, 2, 3}},
      {true, 4, 'U', 1, {4, 5, 3}},  {true, 5, 'C', 2, {4, 5, 0}},  // the slot after page 5 is emptied
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "to page " << c.page);
    ASSERT_FALSE(g.animate());
    g.pass(c.forward);
    EXPECT_EQ(g.update(), c.mode);
    advance(520);
    EXPECT_EQ(g.curPage(), c.page);
    EXPECT_EQ(g.nextIDX(), c.spare);
    EXPECT_EQ(layerPages(), c.pages);
    std::vector<double> xs = layerXs();
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<double>{-1921, 0, 1921}));
    EXPECT_DOUBLE_EQ(xs[1], g.lyrBody()->x() + g.aryUI()[g.curIDX()]->x());
  }
}

TEST_F(Reader, SwipeThresholdsAndTaps) {
  writeBook("LC_1", plainBook(4));
  open(record("LC", "LC_1"));
  waitLoaded();
  settle();
  advance(6000);  // the close tab's first showing is over
  PgroupA& g = group();
  ASSERT_FALSE(g.barB()->stay());
  struct Case {
    int startPage;
    double dx;
    int page;         // after the settle
    bool tabToggled;  // the tap that shows the close tab
  } cases[] = {
      {2, -384, 2, false},                      // 384.2 or less snaps back
      {2, -385, 3, false},                      // more than 384.2 turns forward
      {3, 385, 2, false},                       // and back
      {2, 384, 2, false},  {1, 600, 1, false},  // nothing before page 1: snaps back
      {2, 49, 2, true},                         // under 50 units is a tap
      {2, -50, 2, false},  {2, 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from page " << c.startPage << " by " << c.dx);
    while (g.curPage() < c.startPage) g.pass(true), advance(520);
    while (g.curPage() > c.startPage) g.pass(false), advance(520);
    if (g.barB()->stay()) g.barB()->move(false), advance(450);
    ASSERT_FALSE(g.barB()->stay());
    swipe(c.dx);
    EXPECT_FALSE(g.drag());
    EXPECT_TRUE(g.animate());
    EXPECT_EQ(g.barB()->stay(), c.tabToggled);
    advance(520);
    EXPECT_EQ(g.curPage(), c.page);
    EXPECT_DOUBLE_EQ(g.lyrBody()->x(), -1921 * g.curPos());
  }
}

TEST_F(Reader, TheStripFollowsTheFingerOnePageEitherWayOnly) {
  writeBook("LC_2", plainBook(3));
  open(record("LC", "LC_2"));
  waitLoaded();
  settle();
  PgroupA& g = group();
  press(960, 540);
  ASSERT_TRUE(g.drag());
  moveTo(960 - 3000, 300);
  EXPECT_DOUBLE_EQ(g.lyrBody()->x(), -1921);
  EXPECT_DOUBLE_EQ(g.lyrBody()->y(), 0);
  moveTo(960 + 3000, 540);
  EXPECT_DOUBLE_EQ(g.lyrBody()->x(), 1921);
  release(960 + 3000, 540);
  advance(520);
  EXPECT_EQ(g.curPage(), 1);
  EXPECT_DOUBLE_EQ(g.lyrBody()->x(), 0);
}

TEST_F(Reader, ADragEndsWhereverThePointerIsLiftedOrLost) {
  writeBook("LD_1", plainBook(3, 60000));
  open(record("LD", "LD_1"));
  waitLoaded();
  settle();
  PgroupA& g = group();
  struct Case {
    const char* where;
    std::function<void()> end;
  } cases[] = {
      // Lifted over the narration bar after a long drag: snaps back.
      {"over the bar", [&] { release(g.barA()->btnD().get()->getBounds(stage.get()).x + 10, 20); }},
      {"over the bar's frame", [&] { release(g.barA()->get()->x() + 2, 98); }},
      {"outside the stage", [&] { release(960, 2000); }},
      {"pointer lost",
       [&] {
         input->cancel();
         loop.runTurn();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    press(960, 540);
    ASSERT_TRUE(g.drag());
    moveTo(200, 540);
    c.end();
    EXPECT_FALSE(g.drag());
    EXPECT_EQ(input->dragged(), nullptr);
    advance(520);
    EXPECT_EQ(g.curPage(), 1);
    EXPECT_DOUBLE_EQ(g.lyrBody()->x(), 0);
  }
}

TEST_F(Reader, PressesAndButtonsDuringATweenDoNothing) {
  writeBook("LE_1", plainBook(4));
  open(record("LE", "LE_1"));
  waitLoaded();
  PgroupA& g = group();
  // During the initial settle.
  press(960, 540);
  EXPECT_FALSE(g.drag());
  release(960, 540);
  settle();
  // The previous button on page 1 does nothing.
  g.pass(false);
  EXPECT_FALSE(g.animate());
  g.pass(true);
  advance(100);
  ASSERT_TRUE(g.animate());
  g.pass(true);
  press(960, 540);
  EXPECT_FALSE(g.drag());
  advance(520);
  EXPECT_EQ(g.curPage(), 2);
}

TEST_F(Reader, TheBarButtonsTurnAndAreOffDuringTheirTurn) {
  writeBook("LF_2", plainBook(4, 5000));
  open(record("LF", "LF_2"));
  waitLoaded();
  settle();
  PgroupA& g = group();
  tapOn(*g.barA()->btnB().get());
  EXPECT_TRUE(g.animate());
  EXPECT_FALSE(g.barA()->active());
  EXPECT_FALSE(g.barB()->active());
  advance(520);
  EXPECT_EQ(g.curPage(), 2);
  EXPECT_TRUE(g.barA()->active());
  EXPECT_TRUE(g.barB()->active());
  tapOn(*g.barA()->btnA().get());
  advance(520);
  EXPECT_EQ(g.curPage(), 1);
  tapOn(*g.barA()->btnA().get());
  EXPECT_FALSE(g.animate());
}

TEST_F(Reader, ASwipeTurnLeavesTheBarsWired) {
  writeBook("LG_1", plainBook(4, 5000));
  open(record("LG", "LG_1"));
  waitLoaded();
  settle();
  PgroupA& g = group();
  swipe(-600);
  ASSERT_TRUE(g.animate());
  EXPECT_TRUE(g.barA()->active());
  // Pause acts at once during the swipe's tween; next does nothing.
  tapOn(*g.barA()->btnD().get());
  EXPECT_TRUE(g.barA()->btnC().get()->visible());
  tapOn(*g.barA()->btnB().get());
  advance(520);
  EXPECT_EQ(g.curPage(), 2);
}

TEST_F(Reader, EveryWidgetIsReachedByItsInstanceName) {
  writeBook("LH_1", plainBook(3, 1000));
  uiPageA* view = open(record("LH", "LH_1"));
  waitLoaded();
  EXPECT_EQ(view->name(), "uiPageA");
  for (const char* path : {"lyrBody", "PbarA", "PbarC"})
    EXPECT_NE(view->getChildByName(path), nullptr) << path;
  auto bar = std::static_pointer_cast<Container>(view->getChildByName("PbarA"));
  for (const char* name : {"FRM", "TA_A", "TA_B", "TA_C", "TA_D"})
    EXPECT_NE(bar->getChildByName(name), nullptr) << name;
  auto tab = std::static_pointer_cast<Container>(view->getChildByName("PbarC"));
  EXPECT_NE(tab->getChildByName("TC_A"), nullptr);
}

}  // namespace readertest
