// Placed images and the blinking highlight on the virtual clock.
#include "AG/cButtonL.h"
#include "AG/cImageA.h"
#include "AG/cImageD.h"
#include "AG/cImageF.h"
#include "RSC/RbgIMG.h"
#include "RSC/RcontentIMG.h"
#include "RSC/RoptionIMG.h"
#include "WidgetFixture.h"

namespace moa::test {
namespace {

// Checks pictures placed on the layer and a highlight that blinks by timer. Placement, opacity and
// hit behaviour are read straight after init and view, while the blinking is sampled by moving the
// virtual clock with visibleAt. The highlight's timer ticks once per delay: odd ticks show it,
// even ticks hide it, and a count n ends the timer at tick 2n + 1. init and view must come before
// start, and stop rewinds the timer so that the next start begins a new cycle.
class Images : public WidgetTest {
 protected:
  // The day pages' highlight: 8 units up and left of tile 4 of page 1.
  void build(cImageF& f, double delay, int count) {
    f.init(0, "mnuD", RcontentIMG::getPoint(1, 1),
           cAttr{.x = 1100, .y = 231, .delay = delay, .count = count});
    f.view();
  }
  // Whether the highlight shows at each of the given times after now (ms, ascending).
  std::vector<bool> visibleAt(cImageF& f, std::initializer_list<double> times) {
    std::vector<bool> out;
    // The times count from this call, not from start(), and advance gets only the rest: {0, 499,
    // 500} moves the clock by 0, 499 and 1. A time earlier than the one before it would ask for a
    // negative step.
    double start = loop.now();
    for (double t : times) {
      loop.advance(start + t - loop.now());
      out.push_back(f.get()->visible());
    }
    return out;
  }
};

TEST_F(Images, ImageAIsPlacedSmoothedAndCoversTheButtonUnderIt) {
  cButtonL box(*layer);
  box.init(3, "btnC", RoptionIMG::getButton(3), cAttr{.x = 703, .y = 361});
  cImageA mark(*layer);
  mark.init(RoptionIMG::getButton(3, "C"), 747, 405);
  box.view();
  mark.view();
  box.listen(recorder());
  EXPECT_EQ(mark.get()->x(), 747);
  EXPECT_EQ(mark.get()->y(), 405);
  EXPECT_TRUE(mark.img()->smoothing());
  ASSERT_TRUE(mark.img()->bitmapData());
  EXPECT_DOUBLE_EQ(mark.img()->alpha(), 1);
  // 13 right and 15 down from the mark's corner at (747, 405), and also inside the box at (703,
  // 361): the picture on top takes the tap, so the box's handler stays silent.
  tap(760, 420);  // on the check mark, over its box
  EXPECT_TRUE(calls.empty());
  tap(710, 370);  // on the box beside the mark
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].name, "btnC");
  mark.locate(1067, 405);
  EXPECT_EQ(mark.get()->x(), 1067);
  mark.hide();
  EXPECT_FALSE(mark.get()->visible());
  mark.show();
  EXPECT_TRUE(mark.get()->visible());
  // A press on the picture still reaches the containers under it.
  int presses = 0;
  auto h = layer->on(platform::events::kPointerDown, [&](platform::Event&) { ++presses; });
  // The mark now starts at x = 1067, so this hits it again. The layer hears the press as an
  // ancestor of the picture, not as something lying under it.
  tap(1080, 420);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(calls.size() == 1u);
}

TEST_F(Images, ImageDDrawsAtPointNineUnlessGivenAnAlpha) {
  // Both draw the same bitmap, so differing alphas show that opacity belongs to the placed image.
  cImageD plain(*layer), dimmed(*layer);
  plain.init(RbgIMG::getBG(8));
  dimmed.init(RbgIMG::getBG(8), 0, 0, 0.3);
  EXPECT_DOUBLE_EQ(plain.img()->alpha(), 0.9);
  EXPECT_DOUBLE_EQ(dimmed.img()->alpha(), 0.3);
  EXPECT_EQ(plain.get()->x(), 0);
}

TEST_F(Images, HighlightWithoutEndIsHiddenForItsFirstDelayThenBlinks) {
  cImageF f(*layer);
  build(f, 500, 0);
  EXPECT_FALSE(f.get()->visible()) << "built hidden";
  f.start();
  // 9500 is tick 19, odd and so visible; 10000 is tick 20, even and so hidden.
  EXPECT_EQ(visibleAt(f, {0, 499, 500, 999, 1000, 1499, 1500, 2000, 9500, 10000}),
            (std::vector<bool>{false, false, true, true, false, false, true, false, true, false}));
  EXPECT_TRUE(f.clock()->running());
}

TEST_F(Images, HighlightWithACountShowsThatOftenAndEndsHidden) {
  cImageF f(*layer);
  build(f, 500, 3);
  f.start();
  // Three shows start at 500, 1500 and 2500, and the last is hidden by tick 6 at 3000. Tick 7 at
  // 3500 only ends the timer.
  EXPECT_EQ(visibleAt(f, {499, 500, 1000, 1500, 2000, 2500, 2999, 3000, 3500, 6000}),
            (std::vector<bool>{false, true, false, true, false, true, true, false, false, false}));
  EXPECT_EQ(f.clock()->currentCount(), 7) << "the seventh tick changes nothing";
  EXPECT_FALSE(f.clock()->running()) << "the timer has ended by itself";
}

TEST_F(Images, StopHidesAtOnceAndAStartAfterItBlinksFromHiddenAgain) {
  cImageF f(*layer);
  build(f, 500, 0);
  f.stop();  // before any start: only hides
  EXPECT_FALSE(f.get()->visible());
  f.start();
  loop.advance(600);
  ASSERT_TRUE(f.get()->visible());
  f.stop();
  EXPECT_FALSE(f.get()->visible());
  EXPECT_EQ(f.now(), 0);
  EXPECT_EQ(f.clock()->currentCount(), 0) << "rewound";
  loop.advance(2000);
  EXPECT_FALSE(f.get()->visible()) << "stopped means no more ticks";
  f.start();
  // Hidden for a full delay again: the 600 ms run before the stop leaves no trace in the new beat.
  EXPECT_EQ(visibleAt(f, {499, 500}), (std::vector<bool>{false, true}));
}

TEST_F(Images, SecondStartWhileRunningChangesNothing) {
  cImageF f(*layer);
  build(f, 500, 2);
  f.start();
  loop.advance(300);
  f.start();
  // 300 + 200 reaches the first start's tick at 500. A restarted timer would not tick before 800,
  // and both samples would be false.
  EXPECT_EQ(visibleAt(f, {199, 200}), (std::vector<bool>{false, true})) << "still on the first start's beat";
}

TEST_F(Images, CountedHighlightRestartedAfterStopShowsItsCountAgain) {
  cImageF f(*layer);
  build(f, 100, 1);
  f.start();
  loop.advance(1000);
  EXPECT_FALSE(f.get()->visible());
  // The timer had already run out at tick 3. Stopping rewinds its count, so the next start shows
  // the highlight once more.
  f.stop();
  f.start();
  EXPECT_EQ(visibleAt(f, {100, 200, 300}), (std::vector<bool>{true, false, false}));
}

TEST_F(Images, ClearStopsTheBlinkingAndADestroyedHighlightTicksNoMore) {
  auto f = std::make_unique<cImageF>(*layer);
  build(*f, 500, 0);
  f->start();
  loop.advance(500);
  f->clear();
  EXPECT_FALSE(f->get()->visible());
  loop.advance(500);
  EXPECT_FALSE(f->get()->visible());
  f->start();
  auto group = f->get();
  f.reset();  // destroyed while blinking
  loop.advance(3000);
  EXPECT_FALSE(group->visible());
}

TEST_F(Images, HighlightClickIsWiredOnlyByListen) {
  cImageF f(*layer);
  auto item = platform::NavData::make({{"url", "x"}});
  f.init(0, "mnuD", RcontentIMG::getPoint(1, 1), cAttr{.x = 1100, .y = 231, .delay = 500}, item);
  f.view();
  // The highlight is built hidden and hidden widgets take no input, so it is shown by hand;
  // without a start no tick hides it again.
  f.show();
  tap(1105, 236);
  EXPECT_TRUE(calls.empty());
  f.listen(recorder());
  // Ignored because the recorder is already wired; if it replaced the recorder, the tap would fail
  // the test.
  f.listen([](platform::Event&, unsigned, const std::string&, const cItemData&) { FAIL(); });
  tap(1105, 236);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].key, 0u);
  EXPECT_EQ(calls[0].name, "mnuD");
  EXPECT_EQ(calls[0].data, item);
  f.block();
  tap(1105, 236);
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace moa::test
