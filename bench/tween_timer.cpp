// Cost of one loop turn with 1000 running tweens, and with 1000 timers due in that turn.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/time/Loop.h"
#include "platform/time/Timer.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {

void BM_TurnWithRunningTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  VirtualClock clock;
  Loop loop(clock);
  std::vector<std::shared_ptr<Shape>> boxes;
  for (int i = 0; i < n; ++i) {
    auto box = std::make_shared<Shape>();
    // Long enough never to end while measured; two properties, one of them along a curve.
    tween::to(box, 1e7, {{"x", 1000.0 + i}, {"alpha", 0}},
              {.ease = tween::ease::backOut, .curve = {{{"x", -250.0}}}});
    boxes.push_back(std::move(box));
  }
  loop.runTurn();
  for (auto _ : state) {
    clock.set(clock.now() + 1000.0 / 60);
    loop.runTurn();
  }
  state.counters["tweens"] = static_cast<double>(tween::activeCount());
}
BENCHMARK(BM_TurnWithRunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Starting tweens of 1000 objects at once (each start looks for tweens of its target to take over).
void BM_StartTweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  VirtualClock clock;
  Loop loop(clock);
  std::vector<std::shared_ptr<Shape>> boxes;
  for (int i = 0; i < n; ++i) boxes.push_back(std::make_shared<Shape>());
  for (auto _ : state) {
    for (auto& box : boxes) tween::to(box, 1.0, {{"x", 100}, {"y", 50}});
    state.PauseTiming();
    for (auto& box : boxes) tween::killTweensOf(box.get());
    loop.runTurn();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_TurnWithDueTimers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  VirtualClock clock;
  Loop loop(clock);
  std::vector<std::shared_ptr<Timer>> timers;
  long fired = 0;
  for (int i = 0; i < n; ++i) {
    auto t = std::make_shared<Timer>(100, 0);
    t->on(events::kTimer, [&fired](Event&) { ++fired; });
    t->start();
    timers.push_back(std::move(t));
  }
  for (auto _ : state) {
    clock.set(clock.now() + 100);  // every timer is due in this turn
    loop.runTurn();
  }
  state.counters["firings/turn"] = static_cast<double>(fired) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TurnWithDueTimers)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same, each timer firing its last time: every one also stops and leaves the loop's list.
void BM_TurnWithCompletingTimers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  VirtualClock clock;
  Loop loop(clock);
  std::vector<std::shared_ptr<Timer>> timers;
  for (int i = 0; i < n; ++i) timers.push_back(std::make_shared<Timer>(100, 1));
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& t : timers) {
      t->reset();
      t->start();
    }
    clock.set(clock.now() + 100);
    state.ResumeTiming();
    loop.runTurn();
  }
}
BENCHMARK(BM_TurnWithCompletingTimers)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
