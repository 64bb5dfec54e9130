// Tweens on the virtual clock: timing, end values, replacement, kill, pause, curves and lifetimes.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/log/Log.h"
#include "platform/time/Loop.h"
#include "platform/time/Scope.h"
#include "platform/tween/Tween.h"

using namespace platform;
using namespace platform::tween;

namespace {

// Drives tweens by hand on a virtual clock, so that each expected value belongs to an exact
// millisecond and no real time passes. The fixture supplies the clock, a loop on that clock and
// two shapes to move; a test starts tweens with to(), moves time on with at() and then looks at
// the shapes, the handles and the completion counters. No loop is passed to to(): it uses the one
// that is alive, and the tests near the end show what happens without one or with two in turn.
// Durations and delays are in seconds, while at() takes milliseconds.
class TweenTest : public ::testing::Test {
 protected:
  // Advances to loop time `ms` from the start of the test.
  void at(double ms) { loop.advance(ms - clock.now()); }

  // Must stand before the loop, which is built on it and has to be destroyed first.
  VirtualClock clock;
  Loop loop{clock};
  // Held by shared_ptr because a tween follows its target's lifetime without keeping it alive.
  std::shared_ptr<Shape> box = std::make_shared<Shape>();
  std::shared_ptr<Shape> other = std::make_shared<Shape>();
};

// Captures the log while alive.
struct LogCapture {
  std::string text;
  // The log keeps the address of text, so the capture has to stay where it is while it is in use.
  LogCapture() { log::captureInto(&text); }
  // Runs before text is destroyed, so the log is not left with a dangling pointer. It switches
  // capturing off and does not restore an earlier capture, so two of them must not be nested.
  ~LogCapture() { log::captureInto(nullptr); }
};

TEST_F(TweenTest, ReachesExactEndValuesAndCompletesOnceInThatTurn) {
  other->drawRect(0, 0, 100, 50);
  // Bounce and elastic swing around on their way, which makes them a hard test for landing on the
  // exact end value.
  to(other, 0.7, {{"width", 250}, {"height", 20}}, {.ease = ease::bounceOut});
  int completed = 0;
  auto tw =
      to(box, 0.7,
         {{"x", 123.456}, {"y", -7.25}, {"scaleX", 1.5}, {"scaleY", 0.3}, {"rotation", 45}, {"alpha", 0.2}},
         {.ease = ease::elasticOut, .onComplete = [&] {
            ++completed;
            // The end values are all set before the completion runs.
            EXPECT_EQ(box->x(), 123.456);
            EXPECT_EQ(box->alpha(), 0.2);
          }});
  EXPECT_TRUE(tw->isActive());
  // One millisecond before the end of 0.7 s nothing may have completed.
  at(699);
  EXPECT_EQ(completed, 0);
  EXPECT_NE(box->x(), 123.456);
  at(700);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tw->isActive());
  EXPECT_EQ(box->x(), 123.456);
  EXPECT_EQ(box->y(), -7.25);
  EXPECT_EQ(box->scaleX(), 1.5);
  EXPECT_EQ(box->scaleY(), 0.3);
  EXPECT_EQ(box->rotation(), 45);
  EXPECT_EQ(box->alpha(), 0.2);
  EXPECT_DOUBLE_EQ(other->width(), 250);
  EXPECT_DOUBLE_EQ(other->height(), 20);
  // Long after the end the completion must not have run again, and no tween may be left in the
  // loop.
  at(2000);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsQuadraticEaseOut) {
  // No options are given, so this one runs with the default ease; the linear tween beside it shows
  // the plain progress of 0.25 and 0.5.
  to(box, 1.0, {{"x", 100}});
  to(other, 1.0, {{"x", 100}}, {.ease = ease::linear});
  at(250);
  EXPECT_DOUBLE_EQ(box->x(), 100 * (1 - 0.75 * 0.75));  // 43.75
  EXPECT_DOUBLE_EQ(other->x(), 25);
  at(500);
  EXPECT_DOUBLE_EQ(box->x(), 75);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
  int completed = 0;
  // Waits until 500 and moves from 500 to 1500. At 1000 it is halfway from 10 to 100, which is 55;
  // a start value read at the call would give 50.
  to(box, 1.0, {{"x", 100}}, {.delay = 0.5, .ease = ease::linear, .onComplete = [&] { ++completed; }});
  at(200);
  box->setX(10);  // moved by someone else during the delay: the movement starts from here
  at(450);
  EXPECT_EQ(box->x(), 10);
  at(1000);
  EXPECT_DOUBLE_EQ(box->x(), 55);
  at(1499);
  EXPECT_EQ(completed, 0);
  at(1500);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(box->x(), 100);
}

TEST_F(TweenTest, NewTweenOfAPropertyReplacesTheRunningOne) {
  int firstDone = 0, secondDone = 0;
  auto first = to(box, 1.0, {{"x", 100}}, {.ease = ease::linear, .onComplete = [&] { ++firstDone; }});
  at(300);
  EXPECT_DOUBLE_EQ(box->x(), 30);
  // Starts from the 30 that the first tween has reached and runs from 300 to 800.
  auto second = to(box, 0.5, {{"x", 0}}, {.ease = ease::linear, .onComplete = [&] { ++secondDone; }});
  EXPECT_FALSE(first->isActive());  // it had nothing else to move
  at(550);
  EXPECT_DOUBLE_EQ(box->x(), 15);  // halfway from 30 back to 0, untouched by the first
  at(800);
  EXPECT_EQ(box->x(), 0);
  at(2000);
  // A tween that was replaced completely never reports completion, even after its own end time has
  // passed.
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(box->x(), 0);
}

TEST_F(TweenTest, PartlyReplacedTweenKeepsMovingItsOtherPropertyAndCompletes) {
  int firstDone = 0;
  auto first =
      to(box, 1.0, {{"x", 100}, {"alpha", 0}}, {.ease = ease::linear, .onComplete = [&] { ++firstDone; }});
  at(300);
  // Takes only x away from the first tween, which goes on with alpha: 0.4 is left at 600.
  to(box, 0.2, {{"x", -50}}, {.ease = ease::linear});
  EXPECT_TRUE(first->isActive());
  EXPECT_FALSE(first->hasProperty("x"));
  EXPECT_TRUE(first->hasProperty("alpha"));
  at(600);
  EXPECT_EQ(box->x(), -50);
  EXPECT_DOUBLE_EQ(box->alpha(), 0.4);
  at(1000);
  // Losing a property does not cost a tween its completion; it comes at the first tween's own end
  // time.
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(box->alpha(), 0);
  EXPECT_EQ(box->x(), -50);  // the first never wrote x again
}

TEST_F(TweenTest, ReplacementTouchesOnlyTheSameObjectAndProperty) {
  auto a = to(box, 1.0, {{"x", 100}});
  auto b = to(other, 1.0, {{"x", 100}});
  auto c = to(box, 1.0, {{"y", 100}});
  EXPECT_TRUE(a->isActive() && b->isActive() && c->isActive());
  // Custom properties are replaced by name too.
  double level = 0;
  // A custom property is a name, an end value, a getter and a setter. Both closures refer to
  // level, so level has to outlive the tweens.
  auto prop = [&](double v) { return Prop{"level", v, [&] { return level; }, [&](double x) { level = x; }}; };
  auto d = to(box, 1.0, {prop(10)}, {.ease = ease::linear});
  auto e = to(box, 1.0, {prop(-10)}, {.ease = ease::linear});
  EXPECT_FALSE(d->isActive());
  EXPECT_TRUE(e->isActive() && a->isActive() && c->isActive());
  at(500);
  // Only the second tween moves it: halfway from 0 to -10.
  EXPECT_DOUBLE_EQ(level, -5);
}

// What counts is the span in which each tween moves, without its delay. Spans that merely touch do
// not overlap: an old one from 0 to 500 and a new one from 500 to 1000 both stay alive. An old one
// from 500 to 1000 is replaced by a new one from 100 to 600.
TEST_F(TweenTest, ReplacementNeedsTheTwoTweensToOverlapInTime) {
  struct Case {
    const char* what;
    double oldDelay, oldDuration;  // seconds
    double pauseOldAt;             // ms after the old start, or < 0
    double newAt;                  // ms after the old start
    double newDelay, newDuration;  // seconds
    bool replaced;
  };
  const Case cases[] = {
      {"new starts while the old runs", 0, 1, -1, 300, 0, 0.5, true},
      {"new overlaps the old one's delay", 0.5, 0.5, -1, 100, 0, 0.5, true},
      {"new is delayed until the old ends", 0, 0.5, -1, 0, 0.5, 0.5, false},
      {"old is delayed until the new ends", 1, 0.5, -1, 0, 0, 0.5, false},
      {"old is paused", 0, 1, 200, 300, 0, 0.5, true},
      {"old has no length and ends first", 0, 0, -1, 0, 0, 0.5, false},
      {"new has no length and lands inside the old", 0, 1, -1, 300, 0, 0, true},
  };
  for (const auto& c : cases) {
    // A fresh object for each case, so that no tween of an earlier case can be the one replaced.
    auto obj = std::make_shared<Shape>();
    // The clock is not reset between cases, so the times in the table count from here.
    double base = clock.now();
    auto old = to(obj, c.oldDuration, {{"x", 100}}, {.delay = c.oldDelay});
    if (c.pauseOldAt >= 0) {
      at(base + c.pauseOldAt);
      old->pause();
    }
    if (c.newAt > 0) at(base + c.newAt);  // else in the same call as the old one, before any step
    to(obj, c.newDuration, {{"x", -100}}, {.delay = c.newDelay});
    // Asked straight after the call: the replacement is decided when the new tween is made, not
    // when it begins to move.
    EXPECT_EQ(!old->isActive(), c.replaced) << c.what;
    // Clears whatever the case left running before time moves on.
    killTweensOf(obj.get());
    at(base + 2000);
  }
}

TEST_F(TweenTest, ChainedTweenThatStartsAfterTheFirstEndsDoesNotReplaceIt) {
  int done = 0;
  auto first = to(box, 0.5, {{"x", 100}}, {.onComplete = [&] { ++done; }});
  // Made at the same moment as the first, but it moves only from 500 on, where the first has just
  // ended.
  auto second = to(box, 0.5, {{"x", 0}}, {.delay = 0.5, .onComplete = [&] { ++done; }});
  EXPECT_TRUE(first->isActive());
  at(500);
  EXPECT_EQ(done, 1);
  // At 500 the first tween has written its end value and the second has not moved yet.
  EXPECT_EQ(box->x(), 100);
  at(1000);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(box->x(), 0);
}

TEST_F(TweenTest, KillAndKillTweensOfStopWithoutCompletion) {
  int done = 0;
  auto a = to(box, 1.0, {{"x", 100}}, {.ease = ease::linear, .onComplete = [&] { ++done; }});
  auto b = to(box, 1.0, {{"y", 100}}, {.ease = ease::linear, .onComplete = [&] { ++done; }});
  auto c = to(other, 1.0, {{"x", 100}}, {.ease = ease::linear, .onComplete = [&] { ++done; }});
  at(250);
  a->kill();
  EXPECT_FALSE(a->isActive());
  // The tween of y is still running, so the object still counts as tweening.
  EXPECT_TRUE(isTweening(box.get()));
  at(500);
  EXPECT_DOUBLE_EQ(box->x(), 25);  // stays where it stood
  EXPECT_DOUBLE_EQ(box->y(), 50);
  killTweensOf(box.get());
  EXPECT_FALSE(b->isActive());
  EXPECT_FALSE(isTweening(box.get()));
  EXPECT_TRUE(isTweening(other.get()));
  at(2000);
  EXPECT_DOUBLE_EQ(box->x(), 25);
  EXPECT_DOUBLE_EQ(box->y(), 50);
  EXPECT_EQ(other->x(), 100);
  // The other object's tween ended at 1000 in the normal way; the two killed ones never completed.
  EXPECT_EQ(done, 1);  // only the tween of the other object
  a->kill();           // again: nothing happens
}

TEST_F(TweenTest, PausedTimeDoesNotCountAndShiftsTheEnd) {
  int done = 0;
  auto tw = to(box, 1.0, {{"x", 100}}, {.ease = ease::linear, .onComplete = [&] { ++done; }});
  at(400);
  tw->pause();
  EXPECT_TRUE(tw->isPaused());
  // Paused is not ended: the tween stays active and can be resumed.
  EXPECT_TRUE(tw->isActive());
  at(1400);
  EXPECT_DOUBLE_EQ(box->x(), 40);
  EXPECT_EQ(done, 0);
  tw->resume();
  tw->resume();  // a second resume changes nothing
  at(1700);
  // The 1000 ms of pause are left out: 400 ms before it and 300 ms after it make 70. The end moves
  // from 1000 to 2000 in the same way.
  EXPECT_DOUBLE_EQ(box->x(), 70);
  at(1999);
  EXPECT_EQ(done, 0);
  at(2000);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(box->x(), 100);
}

TEST_F(TweenTest, PauseDuringTheDelayShiftsTheStart) {
  auto tw = to(box, 1.0, {{"x", 100}}, {.delay = 0.5, .ease = ease::linear});
  at(200);
  // 300 ms of the delay are left here, and they start to count again at 700.
  tw->pause();
  at(700);
  tw->resume();
  at(1000);
  EXPECT_EQ(box->x(), 0);  // the delay ends at 1000 now
  at(1500);
  EXPECT_DOUBLE_EQ(box->x(), 50);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  int done = 0, updates = 0;
  double level = 0;
  // A raw pointer on purpose: a shared_ptr captured in the setter would keep the shape alive and
  // the test would prove nothing.
  DisplayObject* raw = box.get();
  auto tw = to(box, 1.0,
               {{"x", 100},
                {"level", 1, [&] { return level; },
                 [raw, &level](double v) {
                   level = v + raw->x() * 0;  // touches the target: ASan sees a late call
                 }}},
               {.onComplete = [&] { ++done; }, .onUpdate = [&] { ++updates; }});
  at(500);
  int updatesBefore = updates;
  EXPECT_GT(updatesBefore, 0);
  // Drops the last owner while the tween is halfway. From here on neither the setter nor the
  // callbacks may run.
  box.reset();
  at(600);
  EXPECT_FALSE(tw->isActive());
  at(2000);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(activeCount(), 0u);
}

TEST_F(TweenTest, CompletionMayStartATweenOfTheSamePropertyAndKillOthers) {
  std::shared_ptr<Tween> next;
  // Declared before the first tween because its completion refers to it. It is assigned after that
  // call, which is early enough since no completion runs before the loop steps.
  std::shared_ptr<Tween> victim;
  int victimDone = 0, nextDone = 0;
  to(box, 0.5, {{"x", 100}}, {.onComplete = [&] {
       // Starts from 100, because the end value is already set when the completion runs, and so
       // reaches 50 at 750.
       next = to(box, 0.5, {{"x", 0}}, {.ease = ease::linear, .onComplete = [&] { ++nextDone; }});
       // The victim is due in the same step but was started later, so the kill still comes before
       // its completion.
       victim->kill();
     }});
  victim = to(other, 0.5, {{"x", 100}}, {.onComplete = [&] { ++victimDone; }});
  at(500);
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->isActive());
  EXPECT_EQ(box->x(), 100);
  EXPECT_EQ(victimDone, 0);
  EXPECT_FALSE(victim->isActive());
  at(750);
  EXPECT_DOUBLE_EQ(box->x(), 50);
  at(1000);
  EXPECT_EQ(box->x(), 0);
  EXPECT_EQ(nextDone, 1);
  EXPECT_EQ(victimDone, 0);
}

TEST_F(TweenTest, ClosuresOfEndedTweensMayStartAndKillTweensAsTheyGo) {
  // What a completion owns is let go after the tween has ended; its destructor may use tweens.
  struct Owner {
    Owner(std::shared_ptr<Shape> a, std::shared_ptr<Shape> b) : a(std::move(a)), b(std::move(b)) {}
    // Runs while the tween that owned the closure is being cleaned up, so starting and killing
    // tweens has to work at that moment.
    ~Owner() {
      killTweensOf(b.get());
      to(a, 0.5, {{"y", 30}}, {.ease = ease::linear});
    }
    std::shared_ptr<Shape> a, b;
  };
  auto owner = std::make_shared<Owner>(box, other);
  auto otherTween = to(other, 5.0, {{"x", 100}});
  // The closure shares ownership; once the local pointer is reset below, the tween holds the last
  // reference to the owner.
  to(box, 0.5, {{"x", 1}}, {.onUpdate = [owner] {}});
  owner.reset();
  // The owner is still alive here, so its destructor has not yet killed the other tween.
  at(400);
  EXPECT_TRUE(otherTween->isActive());
  at(500);
  EXPECT_FALSE(otherTween->isActive());
  EXPECT_TRUE(isTweening(box.get()));
  at(750);
  // The tween started by the destructor began at 500 and is halfway to 30.
  EXPECT_DOUBLE_EQ(box->y(), 15);
  at(1000);
  EXPECT_EQ(box->y(), 30);
}

TEST_F(TweenTest, ZeroDurationSetsTheEndOnTheNextStepNeverInsideTheCall) {
  int done = 0;
  auto tw = to(box, 0, {{"x", 50}}, {.onComplete = [&] { ++done; }});
  EXPECT_EQ(box->x(), 0);
  EXPECT_EQ(done, 0);
  // The clock has not moved: one turn of the loop is enough to finish a tween without duration.
  loop.runTurn();
  EXPECT_EQ(box->x(), 50);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tw->isActive());
  // From a completion: it waits for the following step.
  int chained = 0;
  // The tween made inside the completion must not run in the same step. Otherwise a chain of
  // zero-length tweens could keep one step busy without end.
  to(box, 0, {{"x", 60}}, {.onComplete = [&] {
       to(box, 0, {{"x", 70}}, {.onComplete = [&] { ++chained; }});
       EXPECT_EQ(chained, 0);
     }});
  loop.runTurn();
  EXPECT_EQ(box->x(), 60);
  loop.runTurn();
  EXPECT_EQ(box->x(), 70);
  EXPECT_EQ(chained, 1);
}

TEST_F(TweenTest, CompletionsRunInStartOrder) {
  std::vector<std::string> order;
  to(other, 0.5, {{"x", 1}}, {.onComplete = [&] { order.push_back("first"); }});
  to(box, 0.5, {{"x", 1}}, {.onComplete = [&] { order.push_back("second"); }});
  // Shares its target with the first tween, so an order grouped by object would put it before the
  // second.
  to(other, 0.5, {{"y", 1}}, {.onComplete = [&] { order.push_back("third"); }});
  at(500);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(TweenTest, CurvePassesThroughTheEndAndIsPulledTowardsTheControlPoint) {
  int done = 0;
  // The control point names the same properties as the tween. With linear ease, y at half time is
  // 0.25 * 0 + 0.5 * -200 + 0.25 * 0 = -100.
  to(box, 1.0, {{"x", 100}, {"y", 0}},
     {.ease = ease::linear, .onComplete = [&] { ++done; }, .curve = {{{"x", 50}, {"y", -200}}}});
  double lowest = 0;
  for (int ms = 100; ms <= 900; ms += 100) {
    at(ms);
    lowest = std::min(lowest, box->y());
    if (ms == 500) {
      EXPECT_DOUBLE_EQ(box->x(), 50);
      EXPECT_DOUBLE_EQ(box->y(), -100);  // halfway towards the control point: pulled, not passed through
    }
  }
  EXPECT_DOUBLE_EQ(lowest, -100);
  at(1000);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(box->x(), 100);
  EXPECT_EQ(box->y(), 0);
}

TEST_F(TweenTest, FlyOffCurveWithQuadraticEaseInRisesBeforeItFalls) {
  // A digit that flies off: pulled 250 above its start, ending 800 below it, in 1 s with quadIn.
  box->setPosition(400, 300);
  // The control point names only y, so rotation takes the straight way: a quarter of 40 is 10 at
  // half time.
  to(box, 1.0, {{"y", 1100}, {"rotation", 40}}, {.ease = ease::quadIn, .curve = {{{"y", 50}}}});
  at(500);
  // Eased progress 0.25: 0.5625 * 300 + 0.375 * 50 + 0.0625 * 1100.
  EXPECT_DOUBLE_EQ(box->y(), 256.25);
  EXPECT_LT(box->y(), 300);
  EXPECT_DOUBLE_EQ(box->rotation(), 10);
  at(1000);
  EXPECT_EQ(box->y(), 1100);
  EXPECT_EQ(box->x(), 400);
}

TEST(TweenCurve, SeveralControlPointsChainQuadraticSegmentsThroughMidpoints) {
  // With two controls the curve is split at their midpoint, here 0. Progress 0.25 is the middle of
  // the first segment, so half of -200 is reached.
  const std::vector<double> c = {-200, 200};
  EXPECT_DOUBLE_EQ(curveValue(0, 0, c, 0), 0);
  EXPECT_DOUBLE_EQ(curveValue(0, 0, c, 0.25), -100);  // first segment, pulled by -200
  EXPECT_DOUBLE_EQ(curveValue(0, 0, c, 0.5), 0);      // the midpoint of the two controls
  EXPECT_DOUBLE_EQ(curveValue(0, 0, c, 0.75), 100);
  EXPECT_DOUBLE_EQ(curveValue(0, 0, c, 1), 0);
  // No control point: a straight line, also past the ends (overshooting eases).
  EXPECT_DOUBLE_EQ(curveValue(10, 20, {}, 1.1), 21);
  // Progress below 0 goes on along the same line: 10 - 0.1 * 10 = 9.
  EXPECT_DOUBLE_EQ(curveValue(10, 20, {}, -0.1), 9);
}

TEST_F(TweenTest, ScopeOwnsItsTweens) {
  int done = 0;
  auto scope = std::make_unique<Scope>();
  // Tied to the parent, so closing the parent also stops the tweens that belong to the child.
  Scope child(*scope);
  auto a = to(box, 1.0, {{"x", 100}}, {.ease = ease::linear, .onComplete = [&] { ++done; }}, scope.get());
  auto b = to(other, 1.0, {{"x", 100}}, {.onComplete = [&] { ++done; }}, &child);
  at(500);
  // Works like a kill: the shape stays at 50 and no completion runs.
  scope->close();
  EXPECT_FALSE(a->isActive());
  EXPECT_FALSE(b->isActive());  // the child scope closed with its parent
  at(2000);
  EXPECT_DOUBLE_EQ(box->x(), 50);
  EXPECT_EQ(done, 0);
  // A closed scope stops a new tween at once.
  auto c = to(box, 1.0, {{"x", 0}}, {}, scope.get());
  // The caller still gets a handle, but it has already ended, and the shape does not move
  // afterwards.
  EXPECT_FALSE(c->isActive());
  at(3000);
  EXPECT_DOUBLE_EQ(box->x(), 50);
  // Destroys the parent while the child still exists, so the child must cope with outliving it.
  scope.reset();
}

TEST_F(TweenTest, LongLivedScopeLetsGoOfEndedTweens) {
  Scope scope;
  std::weak_ptr<Tween> first;
  for (int i = 0; i < 200; ++i) {
    // Lasts 10 ms and the loop advances by 20, so each tween has ended before the next one is
    // made.
    auto tw = to(box, 0.01, {{"x", double(i)}}, {}, &scope);
    if (i == 0) first = tw;
    loop.advance(20);
  }
  EXPECT_TRUE(first.expired());  // not kept until the scope closes
  auto running = to(other, 10, {{"x", 100}}, {}, &scope);
  std::weak_ptr<Tween> weakRunning = running;
  // Only a weak reference stays in the test, which leaves the library to keep the tween alive.
  running.reset();
  // These 200 rounds take 4 of the 10 seconds of the running tween, enough to show that clearing
  // out ended tweens leaves it alone.
  for (int i = 0; i < 200; ++i) to(box, 0, {{"x", double(i)}}, {}, &scope), loop.advance(20);
  ASSERT_FALSE(weakRunning.expired());  // still running: still owned
  scope.close();
  EXPECT_FALSE(weakRunning.lock()->isActive());
}

TEST_F(TweenTest, FailingCallbacksAreLoggedAndOtherTweensGoOn) {
  LogCapture log;
  int done = 0;
  // Started first, so its exception comes before the completion of the next tween, which must run
  // all the same.
  to(box, 0.5, {{"x", 1}}, {.onComplete = [] { throw std::runtime_error("boom in completion"); }});
  to(other, 0.5, {{"x", 1}}, {.onComplete = [&] { ++done; }});
  to(other, 0.5,
     {{"y", 1}, {"level", 1, [] { return 0.0; }, [](double) { throw std::runtime_error("bad set"); }}},
     {.onComplete = [&] { ++done; }});
  at(1000);
  // Only the second tween counts. The one whose setter throws never completes.
  EXPECT_EQ(done, 1);
  EXPECT_NE(log.text.find("boom in completion"), std::string::npos);
  EXPECT_NE(log.text.find("bad set"), std::string::npos);
}

TEST_F(TweenTest, BadPropertiesAreLoggedAndSkipped) {
  LogCapture log;
  int done = 0;
  // The unknown name is dropped alone; x still moves and the tween still completes.
  auto tw = to(box, 0.5, {{"nonsense", 3}, {"x", 10}}, {.onComplete = [&] { ++done; }});
  EXPECT_NE(log.text.find("nonsense"), std::string::npos);
  EXPECT_FALSE(tw->hasProperty("nonsense"));
  // A null target gives a handle that has already ended, not a null pointer, so the caller may use
  // it without a check.
  auto none = to(nullptr, 0.5, {{"x", 10}});
  EXPECT_FALSE(none->isActive());
  // A dispatcher that is not a display object has no built-in properties.
  auto plain = std::make_shared<EventDispatcher>();
  auto p = to(plain, 0.5, {{"alpha", 0}});
  EXPECT_FALSE(p->hasProperty("alpha"));
  at(500);
  EXPECT_EQ(box->x(), 10);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ReferenceOverloadFindsTheSharedOwner) {
  // Nothing but a plain reference is passed, yet the tween has to find the shared_ptr that owns
  // the shape.
  DisplayObject& ref = *box;
  to(ref, 0.5, {{"alpha", 0}});
  at(500);
  EXPECT_EQ(box->alpha(), 0);
  // No shared_ptr owns this shape, so its lifetime cannot be followed; the call logs that and
  // returns an ended tween.
  Shape onStack;
  LogCapture log;
  auto tw = to(onStack, 0.5, {{"alpha", 0}});
  EXPECT_FALSE(tw->isActive());
  EXPECT_FALSE(log.text.empty());
}

// Does not use the fixture, because that would create a loop. The handle and killTweensOf must
// still accept calls.
TEST(TweenLoop, WithoutALoopNothingRuns) {
  LogCapture log;
  auto box = std::make_shared<Shape>();
  auto tw = to(box, 0.5, {{"x", 10}});
  EXPECT_FALSE(tw->isActive());
  EXPECT_NE(log.text.find("no loop"), std::string::npos);
  tw->pause();
  tw->resume();
  killTweensOf(box.get());
}

TEST(TweenLoop, EachLoopHasItsOwnTweens) {
  auto box = std::make_shared<Shape>();
  // Outlives the block below, to show that a handle may be asked after its loop is gone.
  std::shared_ptr<Tween> old;
  {
    VirtualClock clock;
    Loop loop(clock);
    old = to(box, 1.0, {{"x", 10}});
    loop.advance(100);
  }
  EXPECT_FALSE(old->isActive());  // its loop is gone
  VirtualClock clock;
  Loop loop(clock);
  // The new loop starts empty; nothing is carried over from the first one.
  EXPECT_EQ(activeCount(), 0u);
  to(box, 1.0, {{"x", 20}});
  loop.advance(1000);
  EXPECT_EQ(box->x(), 20);
}

}  // namespace

namespace {

// A tween keeps frames coming (the host sleeps otherwise) and moves on every one of them.
TEST_F(TweenTest, ATweenKeepsFramesComingUntilItEnds) {
  // With no tween running, the loop has no need of frames.
  loop.runTurn();
  EXPECT_FALSE(loop.wantsFrames());
  auto tw = to(box, 0.5, {{"x", 300}}, {.delay = 0.2, .ease = ease::linear});
  EXPECT_TRUE(loop.wantsFrames()) << "a delayed tween too";
  std::vector<double> xs;
  // Plays the part of the host: sets the clock to the next due time and runs a turn. The limit of
  // 1000 ends the test even if frames never stopped coming.
  while (loop.nextDue() <= 1000) {
    clock.set(loop.nextDue());
    loop.runTurn();
    xs.push_back(box->x());
  }
  EXPECT_EQ(box->x(), 300);
  EXPECT_GE(xs.size(), 20u) << "about 30 frames a second for 0.7 s";
  EXPECT_FALSE(loop.wantsFrames());
  // No tween and no timer is left, so the host has nothing to wake up for.
  EXPECT_EQ(loop.nextDue(), std::numeric_limits<double>::infinity());
}

}  // namespace
