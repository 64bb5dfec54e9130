// The reader's own widgets and image tables, and the close tab's timings.
#include "AG/cButtonN.h"
#include "AG/cImageC.h"
#include "PAGE/PbarC.h"
#include "RSC/RdialogIMG.h"
#include "RSC/RpageIMG.h"
#include "ReaderTestSupport.h"

namespace readertest {

using moa::cAttr;
using moa::cButtonN;
using moa::cImageC;
using moa::cItemData;
using moa::PbarC;

// Gives each widget a bare container on the stage and keeps what its handler hears as text, so a
// test can compare whole event sequences, including events that must not come.
class ReaderWidgets : public ReaderFixture {
 protected:
  void SetUp() override {
    ReaderFixture::SetUp();
    layer = std::make_shared<Container>();
    // Added after the navigator, the layer lies above it.
    stage->addChild(layer);
  }
  moa::cHandler recorder() {
    // An entry reads "click 4 TA_D", with " data" at the end when the widget passes item data
    // along. The handler holds the fixture's pointer and must not be called after the fixture is
    // gone.
    return [this](Event& e, unsigned key, const std::string& name, const cItemData& data) {
      heard.push_back(e.type() + " " + std::to_string(key) + " " + name + (data ? " data" : ""));
    };
  }
  std::shared_ptr<Container> layer;
  std::vector<std::string> heard;
};

TEST_F(ReaderWidgets, TintedButtonPressReleaseClickAndSlidingOff) {
  cButtonN b(*layer);
  cAttr attr;
  attr.x = 100;
  attr.y = 100;
  b.init(4, "TA_D", moa::RpageIMG::getButton(4), {0.7, 0.7, 0.4}, nullptr, attr);
  b.view();
  // The mask is a 4 x 5 colour matrix stored row by row. Entries 0, 6, 12 and 18 scale red, green,
  // blue and alpha, so the tint fills the first three and alpha stays 1.
  EXPECT_EQ(b.mask(),
            (std::array<double, 20>{0.7, 0, 0, 0, 0, 0, 0.7, 0, 0, 0, 0, 0, 0.4, 0, 0, 0, 0, 0, 1, 0}));
  b.listen(recorder());
  b.listen(recorder());  // wiring twice adds nothing
  press(150, 150);
  EXPECT_TRUE(b.tinted());
  EXPECT_DOUBLE_EQ(b.img()->colorTransform().blueMultiplier, 0.4);
  release(150, 150);
  EXPECT_FALSE(b.tinted());
  // Handlers wired twice would have shown six entries here.
  EXPECT_EQ(heard, (std::vector<std::string>{"pointerDown 4 TA_D", "pointerUp 4 TA_D", "click 4 TA_D"}));
  // Pressed, then slid off before the release: untinted and no click.
  heard.clear();
  press(150, 150);
  moveTo(600, 600);
  EXPECT_FALSE(b.tinted());
  release(600, 600);
  // The release outside the button is not heard either, so the list ends with the press.
  EXPECT_EQ(heard, (std::vector<std::string>{"pointerDown 4 TA_D"}));
  // Blocked: nothing; blocking again does nothing; wired again keeps the handler.
  b.block();
  b.block();
  heard.clear();
  tap(150, 150);
  EXPECT_TRUE(heard.empty());
  // No handler is passed this time: the one given before the block is used again, and a full tap
  // gives its three entries.
  b.listen();
  tap(150, 150);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ReaderWidgets, ADisabledButtonIsFadedAndNeverWired) {
  cButtonN b(*layer);
  cAttr attr;
  attr.disable = true;
  b.init(1, "TA_A", moa::RpageIMG::getButton(1), {0.7, 0.7, 0.4}, nullptr, attr);
  b.view();
  // The tint passed to init is not used for a disabled button: the colours keep a factor of 1 and
  // only alpha drops, to 0.6.
  EXPECT_EQ(b.mask(), (std::array<double, 20>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0.6, 0}));
  EXPECT_DOUBLE_EQ(b.img()->colorTransform().alphaMultiplier, 0.6);
  b.listen(recorder());
  EXPECT_FALSE(b.active());
  tap(10, 10);
  EXPECT_TRUE(heard.empty());
}

TEST_F(ReaderWidgets, AFrameImagePassesPressesAndReleasesEvenWhenBlocked) {
  cImageC frame(*layer);
  frame.init(1, "FRM", moa::RpageIMG::getStatic(1));
  frame.view();
  EXPECT_DOUBLE_EQ(frame.img()->alpha(), 0.9);
  frame.listen(recorder());
  frame.listen(recorder());
  // Blocking does not silence a frame image. The tap below still gives its press and release, once
  // each despite the double wiring, and no click.
  frame.block();
  tap(20, 20);
  EXPECT_EQ(heard, (std::vector<std::string>{"pointerDown 1 FRM data", "pointerUp 1 FRM data"}));
}

// Probes both sides of each table's limits. An unknown index or group gives an empty bitmap, and
// group names are case-sensitive: "B" is found where "b" is not.
TEST_F(ReaderWidgets, ImageTables) {
  struct Case {
    moa::cBitmap got;
    bool found;
  } cases[] = {
      {moa::RpageIMG::getStatic(1), true},         {moa::RpageIMG::getStatic(3), true},
      {moa::RpageIMG::getStatic(0), false},        {moa::RpageIMG::getStatic(4), false},
      {moa::RpageIMG::getButton(1), true},         {moa::RpageIMG::getButton(8), true},
      {moa::RpageIMG::getButton(9), false},        {moa::RpageIMG::getButton(-1), false},
      {moa::RdialogIMG::getStatic("B", 1), true},  {moa::RdialogIMG::getStatic("B", 2), false},
      {moa::RdialogIMG::getStatic("A", 1), false}, {moa::RdialogIMG::getButton("B", 4), true},
      {moa::RdialogIMG::getButton("B", 5), false}, {moa::RdialogIMG::getButton("b", 1), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!c.got.empty(), c.found) << c.got.path();
    if (c.found) {
      EXPECT_NE(c.got.data(), nullptr) << c.got.path();  // the art is packaged
    }
  }
  // Neighbouring indices must lead to different images, which the found checks alone would not
  // show.
  EXPECT_NE(moa::RpageIMG::getButton(3), moa::RpageIMG::getButton(4));
}

// The tab rests at x = -145 when hidden and at 0 when shown. Advancing 420 ms is enough to
// complete a slide in either direction.
class CloseTab : public ReaderWidgets {
 protected:
  void SetUp() override {
    ReaderWidgets::SetUp();
    tab = std::make_unique<PbarC>(*layer, *layer, nullptr);
    tab->init(true, -145);
    tab->view();
  }
  double x() const { return tab->get()->x(); }
  // Slides in and checks how long it stays before sliding out again by itself.
  void expectHeld(double ms) {
    tab->move();
    advance(420);
    // A fatal failure here leaves only this helper; the calling test goes on.
    ASSERT_DOUBLE_EQ(x(), 0);
    // The end of the stay is bracketed: for 3000 ms the tab must still be at 0 after 2920 ms and
    // must have begun to leave after 3040 ms.
    advance(ms - 80);
    EXPECT_DOUBLE_EQ(x(), 0) << "held " << ms;
    advance(120);
    EXPECT_LT(x(), 0) << "held " << ms;
    advance(420);
    EXPECT_DOUBLE_EQ(x(), -145);
    EXPECT_FALSE(tab->stay());
  }
  std::unique_ptr<PbarC> tab;
};

TEST_F(CloseTab, StartsHiddenAndAlternatesItsDelays) {
  EXPECT_DOUBLE_EQ(x(), -145);
  EXPECT_DOUBLE_EQ(tab->get()->y(), 20);
  EXPECT_FALSE(tab->stay());
  // The first stay is 5000 ms. Four in a row show that the alternation carries on from one
  // slide-in to the next.
  for (double ms : {5000.0, 3000.0, 5000.0, 3000.0}) expectHeld(ms);
}

// The parts build on each other: each expected delay depends on how many completed slide-ins came
// before it, so they cannot be reordered.
TEST_F(CloseTab, TapsWhileShownSlidingInOrSlidingOut) {
  // A tap while shown sends it away at once and cancels its timer.
  tab->move();
  advance(420);
  // Well inside the first stay of 5000 ms, so the next move comes from the tap and not from the
  // timer. The cut-short stay still uses up its turn.
  advance(1000);
  tab->move();
  advance(420);
  EXPECT_DOUBLE_EQ(x(), -145);
  EXPECT_FALSE(tab->clock()->running());
  // The next slide-in keeps the alternation: 3000 ms.
  expectHeld(3000);
  // A tap during the slide-in sends it back, and that slide-in does not count.
  tab->move();
  // Halfway through the slide-in, before the tab has reached 0.
  advance(200);
  tab->move();
  advance(420);
  EXPECT_DOUBLE_EQ(x(), -145);
  EXPECT_FALSE(tab->stay());
  // Had the interrupted slide-in counted, it would have taken the 5000 ms turn and this stay would
  // last 3000 ms.
  expectHeld(5000);
  // A tap during the slide-out does not bring it back.
  tab->move();
  // Slide-in, the 3000 ms stay that is now due, and 100 ms more, which lands in the middle of the
  // slide-out.
  advance(420 + 3000 + 100);
  ASSERT_LT(x(), 0);
  tab->move();
  advance(420);
  EXPECT_DOUBLE_EQ(x(), -145);
  EXPECT_FALSE(tab->stay());
}

TEST_F(CloseTab, ClearStopsTheTimerAndTheSlides) {
  tab->move();
  advance(200);
  tab->clear();
  // The tab stops partway, so its place is read here and compared later instead of being a fixed
  // number.
  const double at = x();
  // Longer than a slide plus the longest stay (420 + 5000 ms), so a timer or slide still alive
  // would have moved the tab by then.
  advance(6000);
  EXPECT_DOUBLE_EQ(x(), at);
  EXPECT_FALSE(tab->clock()->running());
}

}  // namespace readertest
