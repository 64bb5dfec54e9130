// The loop turn: frame ticks and enterFrame at the stage frame rate, step order, call-later, deferred
// release.
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/time/Timer.h"
#include "tests/time/TimeFixture.h"

using namespace platform;
using timetest::Events;
using timetest::LogCapture;

namespace {

using LoopTurnTest = timetest::LoopTest;

TEST_F(LoopTurnTest, TicksRunAtThirtyFramesPerSecondWithoutAStage) {
  EXPECT_EQ(loop.frameRate(), 30);
  int ticks = 0;
  FrameTick tick([&] { ++ticks; });
  tick.start();
  loop.runTurn();  // the frame due at the start
  EXPECT_EQ(ticks, 1);
  at(1010);
  EXPECT_EQ(ticks, 31);
  EXPECT_EQ(loop.frameCount(), 31u);
  tick.stop();
  at(2000);
  EXPECT_EQ(ticks, 31);
}

TEST_F(LoopTurnTest, EnterFrameFollowsTheStageFrameRate) {
  auto stage = std::make_shared<Stage>(1920, 1080);
  EXPECT_EQ(stage->frameRate(), 30);
  stage->setFrameRate(60);
  stage->setFrameRate(0);  // ignored
  EXPECT_EQ(loop.frameRate(), 60);
  auto clip = std::make_shared<Shape>();
  int frames = 0;
  auto handle = clip->on(events::kEnterFrame, [&](Event&) { ++frames; });
  loop.runTurn();
  at(1005);
  EXPECT_EQ(frames, 61);
  clip->removeEventListener(events::kEnterFrame, handle);
  at(2000);
  EXPECT_EQ(frames, 61);
}

TEST_F(LoopTurnTest, TicksRunInStartOrderAndMayStopOrDestroyEachOther) {
  std::vector<std::string> order;
  auto third = std::make_shared<FrameTick>([&] { order.push_back("third"); });
  FrameTick second([&] { order.push_back("second"); });
  FrameTick first([&] {
    order.push_back("first");
    second.stop();
    third.reset();
  });
  first.start();
  second.start();
  third->start();
  loop.runTurn();
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
}

TEST_F(LoopTurnTest, TickMayDestroyItselfInItsOwnCallback) {
  int runs = 0;
  std::shared_ptr<FrameTick> tick;
  tick = std::make_shared<FrameTick>([&] {
    tick.reset();
    ++runs;  // the callback goes on after its tick is gone
  });
  tick->start();
  at(500);
  EXPECT_EQ(runs, 1);
}

TEST_F(LoopTurnTest, StepsOfOneTurnRunInTheirFixedOrder) {
  auto timer = std::make_shared<Timer>(100, 1);
  timer->on(events::kTimer, [&](Event&) { note("timer"); });
  timer->start();
  FrameTick tick([&] { note("frame"); });
  loop.runTurn();  // consume the frame due at the start
  events.clear();
  tick.start();
  loop.addHook(Loop::Step::Tweens, [&] { note("tweens"); });
  loop.postInput([&] { note("input"); });
  loop.post([&] { note("completion"); });
  loop.callLater([&] { note("later"); });
  clock.set(150);  // a timer and a frame are due
  loop.runTurn();
  EXPECT_EQ(events,
            (Events{"input@150", "timer@150", "frame@150", "tweens@150", "completion@150", "later@150"}));
}

TEST_F(LoopTurnTest, CallLaterRunsAtTheEndOfTheTurnAndOnce) {
  auto timer = std::make_shared<Timer>(100, 1);
  timer->on(events::kTimer, [&](Event&) {
    loop.callLater([&] {
      note("later");
      loop.callLater([&] { note("later again"); });  // asked for during step 6: the next turn
    });
    note("timer");
  });
  timer->start();
  at(100);
  EXPECT_EQ(events, (Events{"timer@100", "later@100", "later again@100"}));
  at(1000);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(LoopTurnTest, DeferredReleaseKeepsTheObjectUntilTheEndOfTheTurn) {
  auto obj = std::make_shared<int>(7);
  std::weak_ptr<int> weak = obj;
  bool aliveInCompletions = false;
  auto timer = std::make_shared<Timer>(100, 1);
  timer->on(events::kTimer, [&](Event&) { loop.deferRelease(std::move(obj)); });
  loop.addHook(Loop::Step::Completions, [&] {
    if (clock.now() == 100 && !weak.expired()) aliveInCompletions = true;
  });
  timer->start();
  at(100);
  EXPECT_TRUE(aliveInCompletions);
  EXPECT_TRUE(weak.expired());
  loop.deferRelease(nullptr);  // nothing to keep: ignored
  EXPECT_FALSE(loop.hasPending());
}

TEST_F(LoopTurnTest, ExceptionsInTicksAndCallLaterAreLoggedAndTheLoopGoesOn) {
  LogCapture log;
  int ticks = 0;
  FrameTick bad([] { throw std::runtime_error("tick broke"); });
  FrameTick good([&] { ++ticks; });
  bad.start();
  good.start();
  loop.callLater([] { throw std::runtime_error("later broke"); });
  loop.callLater([&] { note("later"); });
  at(110);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(events, (Events{"later@0"}));
  EXPECT_NE(log.text.find("tick broke"), std::string::npos);
  EXPECT_NE(log.text.find("later broke"), std::string::npos);
}

TEST_F(LoopTurnTest, AdvanceNeedsAVirtualClock) {
  RealClock real;
  Loop realLoop(real);
  EXPECT_THROW(realLoop.advance(10), std::logic_error);
}

}  // namespace

// The host sleeps until nextDue(): frames are due only while something needs them.
TEST_F(LoopTurnTest, FramesAreDueOnlyWhileSomethingNeedsThem) {
  const double never = std::numeric_limits<double>::infinity();
  loop.runTurn();
  EXPECT_EQ(loop.nextDue(), never) << "nothing runs: only input wakes the loop";
  EXPECT_FALSE(loop.wantsFrames());
  uint64_t frames = loop.frameCount();
  at(5000);
  EXPECT_LE(loop.frameCount(), frames + 1) << "no frame turns while nothing runs";

  // A timer: its due time, and no frame before it.
  Timer timer(700, 1);
  timer.start();
  EXPECT_EQ(loop.nextDue(), 5700);
  at(5700);
  EXPECT_EQ(loop.nextDue(), never);

  struct Case {
    const char* what;
    std::function<std::function<void()>()> start;  // starts it, gives what stops it
  };
  const Case cases[] = {
      {"a frame tick",
       [] {
         auto tick = std::make_shared<FrameTick>([] {});
         tick->start();
         return [tick] { tick->stop(); };
       }},
      {"an enterFrame listener",
       [] {
         auto obj = std::make_shared<Shape>();
         auto id = obj->on(events::kEnterFrame, [](Event&) {});
         return [obj, id] { obj->removeEventListener(events::kEnterFrame, id); };
       }},
      {"a busy hook",
       [this] {
         auto busy = std::make_shared<bool>(true);
         Loop::HookId id = loop.addHook(Loop::Step::Tweens, [] {}, [busy] { return *busy; });
         return [this, busy, id] {
           *busy = false;
           loop.removeHook(id);
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double start = clock.now() + 1234;  // long after the last frame boundary
    at(start);  // its turn runs the frame that was due
    auto stop = c.start();
    EXPECT_TRUE(loop.wantsFrames());
    EXPECT_NEAR(loop.nextDue(), start + 1000.0 / 30, 1e-6) << "the next frame boundary";
    frames = loop.frameCount();
    at(start + 1010);
    EXPECT_EQ(loop.frameCount(), frames + 30);
    stop();
    EXPECT_EQ(loop.nextDue(), never);
  }
  // A hook that never says it is busy asks for no frames.
  Loop::HookId idle = loop.addHook(Loop::Step::Completions, [] {});
  EXPECT_EQ(loop.nextDue(), never);
  loop.removeHook(idle);
  // Stepping frame by frame still finds the next frame boundary.
  EXPECT_LT(loop.nextTurnAt(), clock.now() + 1000.0 / 30 + 1e-6);
}
