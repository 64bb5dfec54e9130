// Timers on the virtual clock: delay, repeat count, start/stop/reset, event order, due order, setDelay.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/time/Timer.h"
#include "tests/time/TimeFixture.h"

using namespace platform;
using timetest::Events;
using timetest::LogCapture;

namespace {

// Gives every test a loop on a virtual clock and timers whose listeners only write to the shared
// events log. An entry carries the time at which it was noted, so comparing the whole list checks
// order, times and the absence of extra firings at once.
class TimerTest : public timetest::LoopTest {
 protected:
  std::shared_ptr<Timer> make(const std::string& name, double delay, int repeat) {
    auto t = std::make_shared<Timer>(delay, repeat);
    t->on(events::kTimer, [this, name](Event&) { note(name); });
    t->on(events::kTimerComplete, [this, name](Event&) { note(name + " complete"); });
    return t;
  }
};

// Started at 50, the timer fires at 150, 250 and 350. The completion event comes at the time of
// the last firing, not one delay later.
TEST_F(TimerTest, FiresEveryDelayThenCompletesAfterTheRepeatCount) {
  auto t = make("t", 100, 3);
  EXPECT_FALSE(t->running());  // made stopped
  at(50);
  t->start();
  at(149);
  EXPECT_TRUE(events.empty());
  at(1000);
  EXPECT_EQ(events, (Events{"t@150", "t@250", "t@350", "t complete@350"}));
  EXPECT_EQ(t->currentCount(), 3);
  EXPECT_FALSE(t->running());
  t->start();  // a finished timer stays finished until reset
  at(2000);
  EXPECT_EQ(events.size(), 4u);
}

// The firing due exactly at the end of an advance is included: 10000 / 250 gives 40.
TEST_F(TimerTest, RepeatCountZeroRepeatsForever) {
  auto t = make("t", 250, 0);
  t->start();
  at(10000);
  EXPECT_EQ(t->currentCount(), 40);
  EXPECT_TRUE(t->running());
  EXPECT_EQ(std::count(events.begin(), events.end(), "t complete@10000"), 0);
}

TEST_F(TimerTest, StopKeepsTheCountAndResetClearsIt) {
  auto t = make("t", 100, 3);
  t->start();
  at(150);
  t->stop();
  at(500);
  EXPECT_EQ(events, (Events{"t@100"}));
  // The 50 ms already waited before the stop are lost, so the next firing is at 600 and not 550.
  // The count of 1 is kept, which makes 700 the third and last firing.
  t->start();  // a whole delay from now, the count goes on
  at(700);
  EXPECT_EQ(events, (Events{"t@100", "t@600", "t@700", "t complete@700"}));
  t->reset();
  EXPECT_EQ(t->currentCount(), 0);
  EXPECT_FALSE(t->running());
  events.clear();
  t->start();
  t->start();  // starting twice changes nothing
  at(1100);
  EXPECT_EQ(events, (Events{"t@800", "t@900", "t@1000", "t complete@1000"}));
}

TEST_F(TimerTest, ResetAndStartInsideTheCompletionRunsAgain) {
  auto t = std::make_shared<Timer>(100, 2);
  int completes = 0;
  t->on(events::kTimer, [&](Event&) { note("t"); });
  t->on(events::kTimerComplete, [&](Event&) {
    if (++completes < 2) {
      // The reset has to come first, because start alone does nothing on a finished timer. The
      // completes guard ends the test after two rounds of two firings.
      t->reset();
      t->start();
    }
  });
  t->start();
  at(1000);
  EXPECT_EQ(events, (Events{"t@100", "t@200", "t@300", "t@400"}));
  EXPECT_EQ(completes, 2);
}

TEST_F(TimerTest, SeveralTimersFireInDueOrderAtTheirOwnTimesWithinOneAdvance) {
  auto a = make("a", 300, 1);
  auto b = make("b", 100, 3);
  auto c = make("c", 250, 2);
  auto d = make("d", 300, 1);  // due with a and b at 300: start order breaks the tie
  a->start();
  b->start();
  c->start();
  d->start();
  at(1000);
  // At 300 the timer b still goes before d, although its third interval began at 200, after d was
  // started. Ties follow the order of the start calls, and a completion is sent before the next
  // timer fires.
  EXPECT_EQ(events, (Events{"b@100", "b@200", "c@250", "a@300", "a complete@300", "b@300", "b complete@300",
                            "d@300", "d complete@300", "c@500", "c complete@500"}));
}

TEST_F(TimerTest, TimersBehindCatchUpInDueOrderWithinOneTurn) {
  std::vector<double> dueTimes;
  auto a = make("a", 100, 0);
  auto b = make("b", 150, 2);
  a->on(events::kTimer, [&](Event&) { dueTimes.push_back(a->dueAt()); });
  a->start();
  b->start();
  clock.set(350);  // a late turn, as a real clock gives after a stall
  loop.runTurn();
  // The due times served are a 100, b 150, a 200, a 300, b 300. Every entry reads 350 because the
  // clock is not stepped back to them.
  EXPECT_EQ(events, (Events{"a@350", "b@350", "a@350", "a@350", "b@350", "b complete@350"}));
  // Inside the listener dueAt already names the next firing. It is counted from the previous due
  // time, not from the late clock, so no firing is lost.
  EXPECT_EQ(dueTimes, (std::vector<double>{200, 300, 400}));
  EXPECT_EQ(a->currentCount(), 3);
}

TEST_F(TimerTest, ListenerStoppingOrDestroyingAnotherDueTimerPreventsItsFiring) {
  auto first = make("first", 100, 0);
  auto stopped = make("stopped", 100, 0);
  auto destroyed = make("destroyed", 100, 0);
  first->on(events::kTimer, [&](Event&) {
    stopped->stop();
    destroyed.reset();  // the only owner: gone in the middle of the turn
  });
  // Must be started before the other two: all three are due at 100, and only the earliest started
  // can act before the others fire.
  first->start();
  stopped->start();
  destroyed->start();
  at(250);
  EXPECT_EQ(events, (Events{"first@100", "first@200"}));
  EXPECT_FALSE(stopped->running());
}

TEST_F(TimerTest, TimerMayDestroyItselfInItsOwnListener) {
  auto t = std::make_shared<Timer>(100, 0);
  int fired = 0;
  // The lambda captures t by reference, so it holds no share of its own and the reset inside gives
  // up the test's only ownership during the dispatch.
  t->on(events::kTimer, [&](Event&) {
    ++fired;
    t.reset();
  });
  t->start();
  at(500);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, SetDelayRestartsTheIntervalOfARunningTimer) {
  auto t = make("t", 100, 0);
  t->start();
  at(150);
  // Called 50 ms into an interval, it begins a whole new one: 150 + 200 gives 350.
  t->setDelay(200);
  at(600);
  EXPECT_EQ(events, (Events{"t@100", "t@350", "t@550"}));
  t->stop();
  // On a stopped timer the new delay is only stored. It counts from the start at 600, hence 650
  // and 700.
  t->setDelay(50);
  EXPECT_EQ(t->delay(), 50);
  t->start();
  at(700);
  EXPECT_EQ(events, (Events{"t@100", "t@350", "t@550", "t@650", "t@700"}));
}

TEST_F(TimerTest, SetDelayInsideTheListenerTakesEffectForTheNextFiring) {
  auto t = make("t", 100, 0);
  // The new interval runs from the firing in progress, 100 + 300, and the firing at 200 that the
  // old delay would give does not come.
  t->on(events::kTimer, [&](Event&) { t->setDelay(300); });
  t->start();
  at(1000);
  EXPECT_EQ(events, (Events{"t@100", "t@400", "t@700", "t@1000"}));
}

TEST_F(TimerTest, ExceptionInAListenerIsLoggedAndTheLoopGoesOn) {
  LogCapture log;
  auto bad = make("bad", 100, 0);
  bad->on(events::kTimer, [](Event&) { throw std::runtime_error("listener broke"); });
  auto good = make("good", 150, 0);
  bad->start();
  good->start();
  at(300);
  // The throwing timer stays running and keeps its place in the order, ahead of good at 300.
  EXPECT_EQ(events, (Events{"bad@100", "good@150", "bad@200", "bad@300", "good@300"}));
  EXPECT_NE(log.text.find("listener broke"), std::string::npos);
}

TEST_F(TimerTest, TimerLeavesTheLoopItRunsOnEvenWhenAnotherLoopIsCurrent) {
  auto t = make("t", 100, 0);
  auto kept = make("kept", 100, 0);
  t->start();
  kept->start();
  {
    VirtualClock otherClock;
    Loop newer(otherClock);  // now the current loop
    // If the timer signed off from the current loop instead of its own, the first loop would still
    // hold an entry for a destroyed timer when it advances to 250.
    t.reset();
  }
  at(250);
  EXPECT_EQ(events, (Events{"kept@100", "kept@200"}));
}

// Uses no fixture, since the loop has to end before the timer does. The end of the loop leaves the
// timer stopped, and stop and destruction must then work without a loop.
TEST(TimerLifetime, TimerMayOutliveItsLoop) {
  auto t = std::make_shared<Timer>(100, 0);
  {
    VirtualClock clock;
    Loop loop(clock);
    t->start();
    loop.advance(150);
    EXPECT_EQ(t->currentCount(), 1);
  }
  EXPECT_FALSE(t->running());
  t->stop();
  t.reset();
}

}  // namespace
