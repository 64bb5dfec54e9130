// The pointer hold after an instant push: how long it lasts, what it holds back, and what it leaves alone.
#include <gtest/gtest.h>

#include "NavTestSupport.h"
#include "platform/input/PointerEvent.h"

namespace navtest {
namespace {

constexpr double kHold = Navigator::kInstantHoldMs;

// Counts every pointer event of `type` that reaches `view` or anything in it.
struct Reached {
  Reached(ProbeView& view, const char* type) : handle(view.on(type, [this](Event&) { ++count; })) {}
  int count = 0;
  ListenerHandle handle;
};

class PointerHold : public NavFixture {
 protected:
  // A (a button over the whole stage) shown, then B (a button over the left half) pushed at once; returns
  // the time B was shown.
  double showBAtOnce() {
    settle("A");
    nav->push("B", nullptr, 0);
    loop.runTurn();
    EXPECT_EQ(nav->activeViewName(), "B");
    return loop.now();
  }
  void SetUp() override {
    reg("A", {{"init", button({0, 0, 1920, 1080})}});
    reg("B", {{"init", button({0, 0, 960, 1080})}});
    reg("C", {{"init", button({0, 0, 960, 1080})}});
  }
};

TEST_F(PointerHold, AViewShownAtOnceTakesNoTapForItsFirst300MsButTheBackKeyAtOnce) {
  struct Case {
    double at;  // after the push
    bool taken;
  } cases[] = {{0, false}, {33, false}, {150, false}, {kHold - 1, false}, {kHold, true}, {kHold + 500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const double shown = showBAtOnce();
    auto b = last("B");
    EXPECT_FALSE(nav->takesPointer());
    loop.advance(shown + c.at - loop.now());
    tap(pointer, 400, 500);
    EXPECT_EQ(clicks(b), c.taken ? 1 : 0);
    EXPECT_EQ(nav->takesPointer(), c.taken);
  }
  // The back key is not held back.
  showBAtOnce();
  takeCalls();
  EXPECT_FALSE(pointer.keyDown(kKeyBack));
  EXPECT_EQ(takeCalls(), (std::vector<std::string>{"B back"}));
}

// Nothing of a press, a drag or the wheel begun in the hold reaches the view, also when the press is let
// go after the hold; a drag that held the pointer from before the push ends at the release.
TEST_F(PointerHold, PressesDragsAndTheWheelInTheHoldReachNothingWhenTheyEnd) {
  const double shown = showBAtOnce();
  auto b = last("B");
  Reached down(*b, events::kPointerDown), moved(*b, events::kPointerMove), wheel(*b, events::kWheel);
  loop.advance(100);
  pointer.press(400, 500);
  pointer.move(420, 500);
  pointer.wheel(400, 500, 1);
  loop.advance(shown + kHold + 100 - loop.now());
  pointer.release(400, 500);  // over B's button, which did not get the press
  EXPECT_EQ(down.count, 0);
  EXPECT_EQ(moved.count, 0);
  EXPECT_EQ(wheel.count, 0);
  EXPECT_EQ(clicks(b), 0);
  tap(pointer, 400, 500);
  EXPECT_EQ(clicks(b), 1);

  // A drag of A's under way when B is shown at once: the release in the hold ends it and taps nothing.
  registry.remove("A");
  auto strip = std::make_shared<Shape>();
  reg("A", {{"init", [&](ProbeView& v) {
               strip->beginFill(0x808080);
               strip->drawRect(0, 0, 1920, 1080);
               strip->on(events::kPointerDown, [&](Event&) { strip->startDrag(); });
               v.addChild(strip);
             }}});
  settle("A");
  loop.advance(kHold);
  pointer.press(400, 500);
  ASSERT_EQ(pointer.dragged(), strip.get());
  nav->push("B", nullptr, 0);
  loop.runTurn();
  b = last("B");
  pointer.move(500, 500);
  pointer.release(500, 500);
  EXPECT_EQ(pointer.dragged(), nullptr);
  EXPECT_EQ(clicks(b), 0);
}

// The hold asks for no frames (a host sleeps through it), and input that a host delivers at a later turn,
// or at the turn of the hold's very end, is taken in that turn.
TEST_F(PointerHold, TheHoldNeedsNoFramesAndInputFromItsEndOnIsTaken) {
  const double shown = showBAtOnce();
  auto b = last("B");
  EXPECT_FALSE(loop.wantsFrames());
  EXPECT_GE(loop.nextDue(), shown + kHold) << "nothing is due before the hold ends";
  auto tapInTurnAt = [&](double t) {
    clock.set(t);
    loop.postInput([this] { tap(pointer, 400, 500); });
    loop.runTurn();
  };
  tapInTurnAt(shown + kHold - 1);
  EXPECT_EQ(clicks(b), 0);
  tapInTurnAt(shown + kHold);
  EXPECT_EQ(clicks(b), 1) << "taken at the hold's end";

  // A host that slept through the end of the hold: the first input after it is taken.
  const double again = showBAtOnce();
  b = last("B");
  tapInTurnAt(again + 5000);
  EXPECT_EQ(clicks(b), 1);
}

// Each instant push holds the pointer for its own view afresh; a cross-fade begun in the hold keeps the
// pointer held until the fade has ended.
TEST_F(PointerHold, EachInstantPushHoldsAfreshAndACrossFadeInTheHoldKeepsItHeld) {
  const double shown = showBAtOnce();
  loop.advance(200);
  nav->push("C", nullptr, 0);
  loop.runTurn();
  auto c = last("C");
  const double cShown = loop.now();
  ASSERT_GT(cShown, shown);
  loop.advance(cShown + kHold - 1 - loop.now());
  tap(pointer, 400, 500);
  EXPECT_EQ(clicks(c), 0) << "past B's hold, inside C's";
  loop.advance(1);
  tap(pointer, 400, 500);
  EXPECT_EQ(clicks(c), 1);

  const double bShown = showBAtOnce();
  loop.advance(100);
  nav->push("C", nullptr, 500);
  loop.runTurn();
  c = last("C");
  const double fadeStart = loop.now();
  loop.advance(bShown + kHold + 50 - loop.now());
  EXPECT_TRUE(nav->inTransition());
  EXPECT_FALSE(nav->takesPointer());
  tap(pointer, 400, 500);
  EXPECT_EQ(clicks(c), 0) << "the hold is over, the fade is not";
  loop.advance(fadeStart + 500 - loop.now());
  ASSERT_TRUE(c->isActive());
  tap(pointer, 400, 500);
  EXPECT_EQ(clicks(c), 1);
}

}  // namespace
}  // namespace navtest
