/*
 * Checks the utility, geometry and display helpers against small inputs whose results can be
 * worked out by hand. Tests that need random numbers, time or text layout run on a stage fixture
 * that fixes the shell's seed, and they move time on with wait(). The geometry and display-list
 * tests need none of this and are plain tests. Random helpers are checked in two ways: equal seeds
 * must give equal results, and many rounds must reach each possible outcome.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "ContentTestSupport.h"
#include "content/lib/DisplayUtil.h"
#include "content/lib/GeomUtil.h"
#include "content/lib/Make00.h"
#include "content/lib/Utility.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace contenttest {
namespace {

using moa::lumora::Utility;
using moa::rklib::DisplayUtil;
using moa::rklib::GeomUtil;

class UtilityTest : public StageTest {
 protected:
  // A fixed seed makes the many-round tests below repeatable: they draw the same numbers on each
  // run.
  void SetUp() override { shell.seedRandom(20261226); }
};

TEST_F(UtilityTest, RandomOperationsDrawFromTheSeededShell) {
  std::vector<int> a = Utility::createRandomList(0, 10);
  // Seeding again with the fixture's value rewinds the sequence, so the second list must equal the
  // first.
  shell.seedRandom(20261226);
  std::vector<int> b = Utility::createRandomList(0, 10);
  EXPECT_EQ(a, b);
  shell.seedRandom(7);
  EXPECT_NE(Utility::createRandomList(0, 10), a);
}

TEST_F(UtilityTest, RandomListsHoldEachValueOnce) {
  for (int round = 0; round < 50; ++round) {
    // The arguments are the first value and the count, so (0, 4) gives 0 to 3 in some order.
    // Sorting removes the order and leaves the contents to compare.
    std::vector<int> r = Utility::createRandomList(0, 4);
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (std::vector<int>{0, 1, 2, 3}));
  }
  EXPECT_TRUE(Utility::createRandomList(5, 0).empty());
  // Every order of three comes up.
  std::set<std::vector<int>> seen;
  // Three values have 3! = 6 orders, so 300 rounds give about 50 of each.
  for (int round = 0; round < 300; ++round) seen.insert(Utility::createRandomList(1, 3));
  EXPECT_EQ(seen.size(), 6u);

  // Here the first two arguments are both inclusive ends and the third is how many to draw: 4
  // distinct values out of the 11 from 10 to 20.
  std::vector<int> range = Utility::createRandomRangeList(10, 20, 4);
  EXPECT_EQ(range.size(), 4u);
  EXPECT_EQ(std::set<int>(range.begin(), range.end()).size(), 4u);
  for (int v : range) EXPECT_TRUE(v >= 10 && v <= 20) << v;
  EXPECT_EQ(Utility::createRandomRangeList(1, 5).size(), 5u);
  // A count beyond the range is cut to its size, so 99 gives the 5 values there are. Leaving the
  // count out gives the whole range too.
  EXPECT_EQ(Utility::createRandomRangeList(1, 5, 99).size(), 5u);
}

TEST_F(UtilityTest, MixListShufflesInPlaceAndLeavesShortListsAlone) {
  std::vector<int> empty;
  EXPECT_TRUE(Utility::mixList(empty).empty());
  std::vector<int> one{42};
  EXPECT_EQ(Utility::mixList(one), std::vector<int>{42});
  const std::vector<int> ordered{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> list = ordered;
  // Seeded right before the shuffle so that the same order can be produced again further down.
  shell.seedRandom(20261226);
  std::vector<int>& same = Utility::mixList(list);
  // The result is a reference to the argument itself, not a copy.
  EXPECT_EQ(&same, &list);
  EXPECT_NE(list, ordered) << "the order changes";
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, ordered) << "every element stays, once";

  // The exchanges draw from the shell: the same seed gives the same order, another seed another one.
  shell.seedRandom(20261226);
  std::vector<int> again = ordered;
  EXPECT_EQ(Utility::mixList(again), list);
  shell.seedRandom(7);
  std::vector<int> other = ordered;
  EXPECT_NE(Utility::mixList(other), list);
}

TEST_F(UtilityTest, MixListMovesEveryElementToEveryPosition) {
  // 8 x 8 counts of value at position over many shuffles: no fixed permutation, no element left behind.
  std::vector<std::vector<int>> seen(8, std::vector<int>(8, 0));
  for (int round = 0; round < 400; ++round) {
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    Utility::mixList(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Rows are values and columns are positions. With 400 rounds and 8 positions, about 50 hits
    // are expected in each cell, so a zero points to a shuffle that cannot reach that place.
    for (int pos = 0; pos < 8; ++pos) ++seen[list[pos]][pos];
  }
  for (int value = 0; value < 8; ++value) {
    for (int pos = 0; pos < 8; ++pos) EXPECT_GT(seen[value][pos], 0) << value << " never at " << pos;
  }
}

TEST_F(UtilityTest, ExtractRandomListTakesFromTheSource) {
  std::vector<std::string> source{"a", "b", "c", "d", "e"};
  // The source is changed: drawn elements leave it, so 5 become 3. Without a count the call takes
  // everything that remains.
  std::vector<std::string> drawn = Utility::extractRandomList(source, 2);
  EXPECT_EQ(drawn.size(), 2u);
  EXPECT_EQ(source.size(), 3u);
  // The source letters are distinct, so a count of zero proves that the drawn one was removed.
  for (const auto& d : drawn) EXPECT_EQ(std::count(source.begin(), source.end(), d), 0) << d;
  std::vector<std::string> rest = Utility::extractRandomList(source);
  EXPECT_EQ(rest.size(), 3u);
  EXPECT_TRUE(source.empty());
}

TEST_F(UtilityTest, RandomIntIncludesBothEnds) {
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    int v = Utility::creatRandomInt(3, 6);
    ASSERT_TRUE(v >= 3 && v <= 6) << v;
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  // Equal ends are a valid range with one possible value.
  EXPECT_EQ(Utility::creatRandomInt(9, 9), 9);
}

TEST_F(UtilityTest, ListsAndTexts) {
  // The second argument is a count here but an inclusive last value in the next call: (3, 3) gives
  // 3, 4, 5, while (-1, 2) gives -1 to 2.
  EXPECT_EQ(Utility::createSequenceList(3, 3), (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(Utility::createSequenceRangeList(-1, 2), (std::vector<int>{-1, 0, 1, 2}));
  EXPECT_TRUE(Utility::createSequenceRangeList(5, 4).empty());
  EXPECT_EQ(Utility::createOneValueList(3, std::string("x")), (std::vector<std::string>{"x", "x", "x"}));
  // The second argument is a minimum width: 7 is padded to "007", but 1234 is not cut down to two
  // digits.
  EXPECT_EQ(Utility::num2str(7, 3), "007");
  EXPECT_EQ(Utility::num2str(1234, 2), "1234");
  // Only the ends are trimmed; the two spaces between the words stay.
  EXPECT_EQ(Utility::trim(" \t\r\nword  two\n\r\t "), "word  two");
  EXPECT_EQ(Utility::trim(" \n "), "");
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "00"}, Case{5, "05"}, Case{9, "09"}, Case{10, "10"}, Case{59, "59"}, Case{100, "100"}}) {
    EXPECT_EQ(moa::tslib::Make00(c.value), c.text) << c.value;
  }
}

// Ten units a byte, one line high.
class FixedMeasurer : public TextMeasurer {
 public:
  // The format and the last argument are ignored, so line breaks depend on the byte count alone:
  // "aaa bbb" is 70 units wide.
  Point measure(const std::string& text, const TextFormat&, double) override {
    return Point{10.0 * static_cast<double>(text.size()), 20};
  }
};

TEST_F(UtilityTest, ArrangeStringMovesTheLastWordOfTheLineAboveTheLastDown) {
  FixedMeasurer measurer;
  TextMeasurer* before = TextMeasurer::current();
  // The current measurer is global. It is put back at the end of the test, because this one lives
  // on the stack.
  TextMeasurer::setCurrent(&measurer);
  TextField field;
  field.setMultiline(true);
  // At 100 units wide, "aaa bbb" (70) fits and "aaa bbb ccc" (110) does not, which gives the three
  // lines below. The helper then replaces the space before "ddd" with a line break, so that "eee"
  // does not stand alone.
  field.setBoxSize(100, 80);
  // Lines as laid out: "aaa bbb" / "ccc ddd" / "eee".
  Utility::arrangeString("aaa bbb ccc ddd eee", field);
  EXPECT_EQ(field.text(), "aaa bbb ccc\nddd eee");
  Utility::arrangeString("aaa bbb ccc ddd eee", field, 2);  // no line below the last
  EXPECT_EQ(field.text(), "aaa bbb ccc ddd eee");
  // At 50 units the text takes a single line, so there is no line above to take a word from.
  Utility::arrangeString("short", field);
  EXPECT_EQ(field.text(), "short");
  TextMeasurer::setCurrent(before);
}

TEST_F(UtilityTest, DelayCallWaitsFramesOverTwentyFourSeconds) {
  Scope scope;
  std::vector<Value> got;
  int calls = 0;
  Utility::delayCall(
      12,
      [&](const std::vector<Value>& v) {
        ++calls;
        got = v;
      },
      {Value(1), Value("a")}, &scope);
  // 12 frames at 24 a second are 500 ms: nothing may fire at 499, and the call must have come by
  // 501.
  wait(499);
  EXPECT_EQ(calls, 0);
  wait(2);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].text(), "a");
  // A further second shows that the call does not repeat.
  wait(1000);
  EXPECT_EQ(calls, 1);

  // Without a scope it holds itself until it fires; a closed scope stops it.
  int plain = 0;
  Utility::delayCall(1, [&] { ++plain; });
  Scope gone;
  Utility::delayCall(
      1, [&] { ++plain; }, &gone);
  // Closed before the one-frame delay of about 42 ms is over. Both calls raise the same counter,
  // so 1 means that just one of them ran.
  gone.close();
  wait(100);
  EXPECT_EQ(plain, 1);
}

TEST_F(UtilityTest, AnimationEndsOnItsTargetsAndSendsComplete) {
  Scope scope;
  auto box = std::make_shared<Shape>();
  box->setPosition(0, 100);
  int completes = 0, callbacks = 0;
  box->on(events::kComplete, [&](Event&) { ++completes; });
  // tx drives x, ta the alpha and ts both scales. A target left unset leaves its property alone,
  // as y shows.
  Utility::Targets to;
  to.tx = 100;
  to.ta = 0.5;
  to.ts = 2;
  to.easing = 0.5;
  Utility::animation(
      box, to, [&] { ++callbacks; }, 4, true, &scope);
  // One frame plus a millisecond of margin. With an easing of 0.5 the first step covers half the
  // distance, from 0 to 50.
  wait(1000.0 / 24 + 1);
  EXPECT_NEAR(box->x(), 50, 1e-9);
  EXPECT_EQ(box->y(), 100);  // no target for y
  // Completes the four frames. Halving alone would give 50, 75, 87.5 and 93.75, so the exact 100
  // shows that the last step lands on the target.
  wait(3 * 1000.0 / 24);
  EXPECT_EQ(box->x(), 100);
  EXPECT_EQ(box->alpha(), 0.5);
  EXPECT_EQ(box->scaleX(), 2);
  EXPECT_EQ(box->scaleY(), 2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(UtilityTest, GetFrameCountsFromZero) {
  std::string error;
  auto data = SymbolLibrary::parse(
      R"({"name": "t", "symbols": {"c": {"frames": 5, "labels": {"a": 1, "b": 4}}}})", "t.json", ".", &error);
  ASSERT_TRUE(data) << error;
  auto lib = Library::fromData(data);
  auto clip = lib->createClip("c");
  // Labels are stored counting from 1, and GetFrame returns one less: "b" at 4 becomes 3. Since 0
  // is a real frame, an unknown label gives -1.
  EXPECT_EQ(Utility::GetFrame("a", *clip), 0);
  EXPECT_EQ(Utility::GetFrame("b", *clip), 3);
  EXPECT_EQ(Utility::GetFrame("nope", *clip), -1);
  EXPECT_TRUE(Utility::extractClass("c", *lib));
  EXPECT_FALSE(Utility::extractClass("missing", *lib));
}

TEST(GeomUtilTest, ScaledMatrixAndCentre) {
  // The smaller ratio wins so that the whole source fits: min(400 / 100, 400 / 50) = 4. The height
  // becomes 200, and the spare 200 is split into a ty of 100.
  Matrix m = GeomUtil::getScaledMatrix({0, 0, 100, 50}, {0, 0, 400, 400});
  EXPECT_EQ(m.a, 4);
  EXPECT_EQ(m.d, 4);
  EXPECT_EQ(m.tx, 0);
  EXPECT_EQ(m.ty, 100);
  Matrix reuse;
  // With a matrix passed in, the result is written there: the scale is min(0.5, 0.8) = 0.5 and ty
  // is (80 - 50) / 2 = 15.
  GeomUtil::getScaledMatrix({0, 0, 100, 100}, {0, 0, 50, 80}, &reuse);
  EXPECT_EQ(reuse.a, 0.5);
  EXPECT_EQ(reuse.ty, 15);
  // Gives the offset that centres the second rectangle in the first: (100 - 40) / 2 = 30 and (60 -
  // 20) / 2 = 20.
  Point c = GeomUtil::getCenterWith2Rect({0, 0, 100, 60}, {0, 0, 40, 20});
  EXPECT_EQ(c.x, 30);
  EXPECT_EQ(c.y, 20);
}

TEST(GeomUtilTest, Crossings) {
  // The points define endless lines: these cross at (5, 5), beyond the points given.
  auto line = GeomUtil::getLineIntersectPoint({0, 0}, {1, 1}, {0, 10}, {1, 9});
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->x, 5, 1e-9);
  EXPECT_NEAR(line->y, 5, 1e-9);
  EXPECT_FALSE(GeomUtil::getLineIntersectPoint({0, 0}, {1, 1}, {0, 1}, {1, 2}));  // parallel

  struct Case {
    const char* what;
    Point a1, a2, b1, b2;
    bool hits;
  };
  // "apart" uses lines that would meet at (5, 5), but the first segment ends at (1, 1). Collinear
  // segments count as no hit even though they overlap from 5 to 10, while a shared end point
  // counts as one.
  const Case cases[] = {
      {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true},
      {"apart", {0, 0}, {1, 1}, {0, 10}, {10, 0}, false},
      {"parallel", {0, 0}, {10, 0}, {0, 1}, {10, 1}, false},
      {"collinear", {0, 0}, {10, 0}, {5, 0}, {20, 0}, false},
      {"touching ends", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true},
  };
  for (const auto& c : cases) {
    auto p = GeomUtil::getSegmentIntersectPoint(c.a1, c.a2, c.b1, c.b2);
    EXPECT_EQ(p.has_value(), c.hits) << c.what;
  }
  auto p = GeomUtil::getSegmentIntersectPoint({0, 0}, {10, 10}, {0, 10}, {10, 0});
  EXPECT_NEAR(p->x, 5, 1e-9);
}

TEST(DisplayUtilTest, ChildrenOrderAndRemoval) {
  auto box = std::make_shared<Container>();
  std::vector<DisplayObjectPtr> kids;
  for (double x : {30.0, 10.0, 20.0}) {
    auto s = std::make_shared<Shape>();
    s->beginFill(0xff0000);
    // The width shrinks as x grows, so the three right edges coincide at 40 and the sort by right
    // edge has only ties to deal with.
    s->drawRect(0, 0, 40 - x, 10);
    s->setX(x);
    box->addChild(s);
    kids.push_back(s);
  }
  auto byX = DisplayUtil::getDisplayListOrderByX(*box);
  EXPECT_EQ(byX[0], kids[1]);
  EXPECT_EQ(byX[2], kids[0]);
  auto byRight = DisplayUtil::getDisplayListOrderByXandWidth(*box);  // right edges 40, 40, 40: kept in order
  EXPECT_EQ(byRight, kids);
  EXPECT_EQ(DisplayUtil::sortByChildIndex({kids[2], kids[0], kids[1]}), kids);
  // Moves the first child to index 2, the top of three; a shape without a parent gives false
  // instead.
  EXPECT_TRUE(DisplayUtil::moveToTopDepth(*kids[0]));
  EXPECT_EQ(box->getChildAt(2), kids[0]);
  Shape loose;
  EXPECT_FALSE(DisplayUtil::moveToTopDepth(loose));
  // Null is accepted and removes nothing, so the count below falls by one only.
  DisplayUtil::removeChild(nullptr);
  DisplayUtil::removeChild(kids[1]);
  EXPECT_EQ(box->numChildren(), 2);
  DisplayUtil::removeAllChildAt(*box);
  EXPECT_EQ(box->numChildren(), 0);
  // Emptying a container that is already empty must be harmless.
  DisplayUtil::removeAllChildAt(*box);
}

TEST(DisplayUtilTest, DrawingAndPlacing) {
  Shape frame;
  // The border is four filled strips, 4 units thick, drawn inside the 100 x 50 box: the bounds do
  // not grow and the middle stays open to hits.
  DisplayUtil::drawBoarder(frame, 0x00ff00, 100, 50, 4);
  ASSERT_EQ(frame.items().size(), 4u);
  EXPECT_TRUE(frame.hitContent({1, 25}));
  EXPECT_TRUE(frame.hitContent({98, 48}));
  EXPECT_FALSE(frame.hitContent({50, 25}));
  EXPECT_EQ(frame.contentBounds(), (Rect{0, 0, 100, 50}));
  EXPECT_DOUBLE_EQ(DisplayUtil::getAlphaChannel(0x80ffffff), 128.0 / 255);

  Shape a, b;
  DisplayUtil::drawRect(a, 0, 20, 10);
  DisplayUtil::drawRect(b, 0, 100, 50, 0, 0, 0.5);
  b.setPosition(200, 300);
  // Moves a to the middle of b, with b's position included: x = 200 + (100 - 20) / 2 = 240 and y =
  // 300 + (50 - 10) / 2 = 320.
  DisplayUtil::setCenter(a, b);
  EXPECT_EQ(a.x(), 240);
  EXPECT_EQ(a.y(), 320);
  DisplayUtil::setCenter(a, b, DisplayUtil::Center::X);
  // Hiding sets the alpha to 0 as well as clearing the visible flag.
  DisplayUtil::setvisibleAndAlpha(a, false);
  EXPECT_FALSE(a.visible());
  EXPECT_EQ(a.alpha(), 0);
  EXPECT_EQ(DisplayUtil::getRect(b), (Rect{200, 300, 100, 50}));

  // A 2 x 1 picture drawn into 4 x 4: scaled by 2 and centred vertically.
  BitmapData src(2, 1, std::vector<uint32_t>{0xffff0000, 0xff0000ff});
  BitmapData dst(4, 4, 0);
  // The scale is min(4 / 2, 4 / 1) = 2, so the picture covers 4 x 2 pixels from row 1. Rows 0 and
  // 3 keep the target's old value, the left two columns are red and the right two blue.
  DisplayUtil::drawCenter(src, dst, false);
  EXPECT_EQ(dst.getPixel32(0, 0), 0u);
  EXPECT_EQ(dst.getPixel32(0, 1), 0xffff0000);
  EXPECT_EQ(dst.getPixel32(3, 2), 0xff0000ff);
  EXPECT_EQ(dst.getPixel32(3, 3), 0u);
}

}  // namespace
}  // namespace contenttest
