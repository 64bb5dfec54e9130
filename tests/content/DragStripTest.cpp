#include <cmath>

#include "ContentTestSupport.h"
#include "content/lib/DragStrip.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/input/PointerEvent.h"

namespace contenttest {
namespace {

using moa::content::DragStrip;

// A strip of 14 items, 64 apart, each 300 x 60 with the looks "default", "selected" and "effect".
std::string stripLibrary() {
  std::string items;
  for (int k = 1; k <= 14; ++k) {
    items += std::string(k > 1 ? "," : "") + R"({"name": "mcPos)" + std::to_string(k) +
             R"(", "symbol": "item", "y": )" + std::to_string((k - 1) * 64) + "}";
  }
  return R"({"name": "strips", "symbols": {
    "box": {"kind": "shape", "items": [{"type": "rect", "width": 300, "height": 60, "color": "#ffffff"}]},
    "item": {"kind": "clip", "frames": 3, "labels": {"default": 1, "selected": 2, "effect": 3},
             "children": [{"name": "look", "symbol": "box"}]},
    "strip": {"kind": "clip", "frames": 2, "children": [)" +
         items + "]}}}";
}

class DragStripTest : public StageTest {
 protected:
  void SetUp() override {
    std::string error;
    auto data = SymbolLibrary::parse(stripLibrary(), "strips.json", ".", &error);
    ASSERT_TRUE(data) << error;
    lib = Library::fromData(data);
    holder = std::make_shared<Container>();
    stage->addChild(holder);
  }

  std::shared_ptr<DragStrip> make(DragStrip::Members members, double y) {
    lib->attachClass("strip", [members](const ClipInit& init) -> ClipPtr {
      return std::make_shared<DragStrip>(init, members);
    });
    auto s = lib->createAs<DragStrip>("strip");
    EXPECT_TRUE(s);
    s->runPendingScripts();
    s->setPosition(100, y);
    holder->addChild(s);
    s->Init();
    s->setMain(stage);
    return s;
  }
  // Stage point of the middle of item k.
  Point itemPoint(const DragStrip& s, int k) { return middle(*s.item(k)); }
  // Frame turns until the follow tick ends (at most `limit`); the number of ticks it ran.
  int settle(const DragStrip& s, int limit = 200) {
    int n = 0;
    while (s.following() && n < limit) frames(1), ++n;
    return n;
  }

  LibraryPtr lib;
  std::shared_ptr<Container> holder;
};

TEST_F(DragStripTest, StartsStoppedWithItsMembersAndInitArmsIt) {
  auto s = make(DragStrip::introAge(), 300);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->bottomY, 100);
  EXPECT_EQ(s->mcLength, 13);
  EXPECT_EQ(s->posArr, (std::vector<double>{0, -400}));
  EXPECT_EQ(s->topY, 300);
  EXPECT_EQ(s->defaultY, 300);
  EXPECT_EQ(s->targetY, 300);
  EXPECT_TRUE(s->armed());
  EXPECT_FALSE(s->following());
  EXPECT_EQ(s->item(1)->currentFrameLabel(), "default");
  EXPECT_EQ(DragStrip::mathMenu().effectIdArr[2], 4);
  EXPECT_EQ(DragStrip::mathMenu().effectIdArr[3], 3);
  EXPECT_EQ(DragStrip::englishMenu().posArr, (std::vector<double>{160, -300, -450}));
}

TEST_F(DragStripTest, FollowsTheFingerClosingThirtyPercentEachTick) {
  auto s = make(DragStrip::introAge(), 300);
  Point p = itemPoint(*s, 1);
  pointer.press(p.x, p.y);
  EXPECT_TRUE(s->isMouseDown);
  EXPECT_DOUBLE_EQ(s->downPosY, 300 - p.y);
  pointer.move(p.x, p.y - 100);  // the target is 200
  frames(1);
  EXPECT_NEAR(s->y(), 270, 1e-9);
  EXPECT_NEAR(s->speed, -30, 1e-9);
  frames(1);
  EXPECT_NEAR(s->y(), 249, 1e-9);
  // Pushed past the upper bound: the strip stops at bottomY while the finger goes on.
  pointer.move(p.x, p.y - 900);
  frames(10);
  EXPECT_DOUBLE_EQ(s->y(), 100);
  EXPECT_TRUE(s->following());
  // Released anywhere: it stays at the bound and the tick ends.
  pointer.release(1800, 20);
  EXPECT_FALSE(s->isMouseDown);
  EXPECT_EQ(settle(*s), 1);
  EXPECT_DOUBLE_EQ(s->y(), 100);
  EXPECT_FALSE(s->IsButtonClick());
  EXPECT_NEAR(*s->gapY, 200, 1e-9);
  // Nothing is listened for on the stage between drags.
  EXPECT_FALSE(stage->hasEventListener(events::kPointerUp));
  EXPECT_FALSE(stage->hasEventListener(events::kPointerMove));
}

TEST_F(DragStripTest, CannotBePulledBelowWhereItStarted) {
  auto s = make(DragStrip::introAge(), 300);
  Point p = itemPoint(*s, 2);
  pointer.press(p.x, p.y);
  pointer.move(p.x, p.y + 300);
  frames(5);
  EXPECT_DOUBLE_EQ(s->y(), 300);
  pointer.cancel();  // a lost pointer ends the drag as a release does
  EXPECT_FALSE(s->isMouseDown);
  settle(*s);
  EXPECT_DOUBLE_EQ(s->y(), 300);
  EXPECT_TRUE(s->IsButtonClick());
}

TEST_F(DragStripTest, GlidesComeToRestOnTheTickTheStepFallsBelowATenth) {
  struct Case {
    const char* what;
    DragStrip::Members members;
    double start;
    int stop;
    double target;
    int ticks;
  };
  DragStrip::Members wide;
  wide.mcLength = 14;
  wide.bottomY = -1000;
  wide.posArr = {0, -400};
  const Case cases[] = {
      {"400 units", wide, 0, 1, -400, 21},
      {"English menu, 160 to -300", DragStrip::englishMenu(), 160, 1, -300, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = make(c.members, c.start);
    s->SetPos(c.stop);
    EXPECT_TRUE(s->following());
    EXPECT_EQ(settle(*s), c.ticks);
    double gap = std::fabs(c.target - c.start) * std::pow(0.7, c.ticks);
    EXPECT_NEAR(std::fabs(s->y() - c.target), gap, 1e-9);  // not snapped onto the target
    EXPECT_EQ(s->speed, 0);
    holder->removeChild(s.get());
  }
  EXPECT_NEAR(400 * std::pow(0.7, 21), 0.22, 0.01);
}

TEST_F(DragStripTest, AStopBeyondABoundLeavesTheStripAtTheBound) {
  auto s = make(DragStrip::introAge(), 300);
  s->SetPos(1);  // -400, above the bound of 100
  settle(*s);
  EXPECT_FALSE(s->following());
  EXPECT_GE(s->y(), 100);
  EXPECT_LT(s->y() - 100, 0.34);
}

TEST_F(DragStripTest, APressHaltsAGlide) {
  auto s = make(DragStrip::englishMenu(), 160);
  s->SetPos(2);
  frames(3);
  double pressedAt = s->y();
  Point p = itemPoint(*s, 1);
  tap(p.x, p.y);
  EXPECT_TRUE(s->IsButtonClick());
  settle(*s);
  EXPECT_NEAR(s->y(), pressedAt, 1e-9);
}

TEST_F(DragStripTest, ASetPosWhileTheFingerIsDownChangesNothingVisible) {
  auto s = make(DragStrip::englishMenu(), 160);
  Point p = itemPoint(*s, 1);
  pointer.press(p.x, p.y);
  pointer.move(p.x, p.y - 50);
  frames(1);
  s->SetPos(2);
  frames(30);
  EXPECT_NEAR(s->y(), 110, 1e-3);
  pointer.release(p.x, p.y - 50);
  settle(*s);
  EXPECT_NEAR(s->y(), 110, 1e-3);
}

TEST_F(DragStripTest, TapOrDragIsToldByHowFarTheStripMoved) {
  auto s = make(DragStrip::introAge(), 300);
  std::vector<bool> clicks;  // IsButtonClick as the owner's click handler sees it
  for (int k = 1; k <= 13; ++k) {
    s->item(k)->setMouseChildren(false);
    s->item(k)->on(events::kClick, [&](Event&) { clicks.push_back(s->IsButtonClick()); });
  }
  EXPECT_FALSE(s->IsButtonClick());  // no release yet

  // A press and release without movement.
  Point p = itemPoint(*s, 3);
  tap(p.x, p.y);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(clicks[0]);
  EXPECT_EQ(*s->gapY, 0);

  // A drag of the strip that ends over the item where it went down.
  p = itemPoint(*s, 3);
  pointer.press(p.x, p.y);
  for (int i = 1; i <= 6; ++i) {
    pointer.move(p.x, p.y - 5 * i);
    frames(1);
  }
  Point over = itemPoint(*s, 3);
  EXPECT_EQ(pointer.hitTest(over.x, over.y), s->item(3).get());
  pointer.release(over.x, over.y);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_FALSE(clicks[1]);
  EXPECT_GE(*s->gapY, 3);
  settle(*s);

  // A quick flick: the finger travels 8, the strip only 2.4 before the release.
  p = itemPoint(*s, 4);
  pointer.press(p.x, p.y);
  pointer.move(p.x, p.y - 8);
  frames(1);
  pointer.release(p.x, p.y - 8);
  ASSERT_EQ(clicks.size(), 3u);
  EXPECT_TRUE(clicks[2]);
  EXPECT_NEAR(*s->gapY, 2.4, 1e-9);
}

// The wheel moves the strip as a drag would, within its bounds, and changes nothing else: no item is
// pressed, tapped or selected, and a locked menu stays where it is.
TEST_F(DragStripTest, TheWheelMovesTheStripAsADragWouldAndNothingElse) {
  auto s = make(DragStrip::englishMenu(), 160);
  int clicks = 0, downs = 0;
  for (int k = 1; k <= 12; ++k) {
    s->item(k)->on(events::kClick, [&](Event&) { ++clicks; });
    s->item(k)->on(events::kPointerDown, [&](Event&) { ++downs; });
  }
  struct Turn {
    double notches;
    double restsAt;
  } turns[] = {
      {-1, 160 - DragStrip::kWheelStep},  // away from the top, as a drag upwards
      {-1, 160 - 2 * DragStrip::kWheelStep},
      {-10, -450},                            // no further than a drag: bottomY
      {2, -450 + 2 * DragStrip::kWheelStep},  // back down
      {50, 160},                              // never past where it started
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.notches);
    Point p = itemPoint(*s, 3);
    pointer.wheel(p.x, p.y, t.notches);
    EXPECT_TRUE(s->following());
    EXPECT_FALSE(s->isMouseDown);
    settle(*s);
    EXPECT_NEAR(s->y(), t.restsAt, 0.5);
  }
  // Two quick notches add up before the glide has ended.
  Point p = itemPoint(*s, 3);
  pointer.wheel(p.x, p.y, -1);
  frames(1);
  pointer.wheel(p.x, p.y, -1);
  settle(*s);
  EXPECT_NEAR(s->y(), 160 - 2 * DragStrip::kWheelStep, 0.5);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(s->selectedId, 0);
  EXPECT_FALSE(s->gapY.has_value());
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(s->item(k)->currentFrameLabel(), "default") << k;

  // A wheel elsewhere on the stage leaves it; a menu locked by its choice takes no wheel.
  double rest = s->y();
  pointer.wheel(1800, 1000, -3);
  EXPECT_FALSE(s->following());
  s->Selected(2);
  pointer.wheel(p.x, p.y, -3);
  EXPECT_FALSE(s->following());
  EXPECT_EQ(s->y(), rest);
}

TEST_F(DragStripTest, SelectedShowsOneItemAndLocksOnlyTheMenus) {
  auto intro = make(DragStrip::introAge(), 300);
  intro->Selected(13);
  intro->Selected(5);
  for (int k = 1; k <= 13; ++k) {
    EXPECT_EQ(intro->item(k)->currentFrameLabel(), k == 5 ? "selected" : "default") << k;
  }
  EXPECT_EQ(intro->selectedId, 5);
  EXPECT_TRUE(intro->armed());
  intro->Selected(40);  // no such item: none shows as selected
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(intro->item(k)->currentFrameLabel(), "default") << k;
  holder->removeChild(intro.get());

  auto menu = make(DragStrip::englishMenu(), 160);
  menu->SetPos(1);
  frames(2);
  menu->Selected(2);
  EXPECT_FALSE(menu->armed());
  EXPECT_TRUE(menu->following());  // the running tick still settles
  settle(*menu);
  double rest = menu->y();
  Point p = itemPoint(*menu, 1);
  pointer.press(p.x, p.y);
  pointer.move(p.x, p.y + 100);
  frames(5);
  pointer.release(p.x, p.y + 100);
  EXPECT_EQ(menu->y(), rest);
  EXPECT_FALSE(menu->isMouseDown);
}

TEST_F(DragStripTest, EffectFollowsTheEffectOrderAndDoesNothingInTheIntro) {
  auto intro = make(DragStrip::introAge(), 300);
  intro->Effect(0);
  EXPECT_EQ(intro->item(1)->currentFrameLabel(), "default");
  holder->removeChild(intro.get());

  auto english = make(DragStrip::englishMenu(), 160);
  english->Effect(3);
  EXPECT_EQ(english->item(4)->currentFrameLabel(), "effect");
  english->Init();
  EXPECT_EQ(english->item(4)->currentFrameLabel(), "default");
  holder->removeChild(english.get());

  auto math = make(DragStrip::mathMenu(), 200);
  math->Effect(2);
  EXPECT_EQ(math->item(4)->currentFrameLabel(), "effect");
  EXPECT_EQ(math->item(3)->currentFrameLabel(), "default");
  math->Effect(3);
  EXPECT_EQ(math->item(3)->currentFrameLabel(), "effect");
  math->Selected(1);  // Selected also returns items to "default"
  EXPECT_EQ(math->item(3)->currentFrameLabel(), "default");
  EXPECT_EQ(math->item(4)->currentFrameLabel(), "default");
}

TEST_F(DragStripTest, DisposeAndReset) {
  auto s = make(DragStrip::introAge(), 300);
  Point p = itemPoint(*s, 1);
  pointer.press(p.x, p.y);
  pointer.move(p.x, p.y - 100);
  frames(3);
  s->Selected(2);
  s->Dispose();
  EXPECT_EQ(s->y(), 300);
  EXPECT_FALSE(s->following());
  EXPECT_FALSE(s->armed());
  EXPECT_EQ(s->selectedId, 0);
  EXPECT_FALSE(stage->hasEventListener(events::kPointerUp));
  pointer.release(p.x, p.y - 100);
  frames(3);
  EXPECT_EQ(s->y(), 300);
  pointer.press(p.x, p.y);  // unarmed: nothing follows
  pointer.move(p.x, p.y - 100);
  frames(3);
  pointer.release(p.x, p.y - 100);
  EXPECT_EQ(s->y(), 300);

  s->setY(250);
  s->Reset();
  EXPECT_EQ(s->y(), 300);
  EXPECT_TRUE(s->armed());
  EXPECT_EQ(s->item(2)->currentFrameLabel(), "default");
}

}  // namespace
}  // namespace contenttest
