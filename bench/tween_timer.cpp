// Cost of one loop turn with 1000 running tweens, and with 1000 timers due in that turn. Then each,
// interleaved, against its floor: the same objects moved by a plain loop over the same ease and curve
// (tweens), the same callbacks called from a plain list of due times (timers), the same starts kept in a
// plain map by target (starting tweens).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "PeerRatio.h"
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

constexpr int kObjects = 1000;
constexpr int kTurns = 100;  // turns a measure

double perTurnUs(const std::function<void()>& turn) {
  return moa::bench::timeMs([&] {
           for (int i = 0; i < kTurns; ++i) turn();
         }) *
         1000 / kTurns;
}

void compareTweens() {
  VirtualClock clock;
  Loop loop(clock);
  std::vector<std::shared_ptr<Shape>> boxes, plain;
  for (int i = 0; i < kObjects; ++i) {
    auto box = std::make_shared<Shape>();
    tween::to(box, 1e7, {{"x", 1000.0 + i}, {"alpha", 0}},
              {.ease = tween::ease::backOut, .curve = {{{"x", -250.0}}}});
    boxes.push_back(std::move(box));
    plain.push_back(std::make_shared<Shape>());
  }
  loop.runTurn();
  // The floor: each object's two properties set from the same eased curve, one plain loop a turn.
  struct Move {
    double start = 0, duration = 1e7, x0 = 0, x1 = 0, a0 = 1, a1 = 0;
  };
  std::vector<Move> moves(kObjects);
  for (int i = 0; i < kObjects; ++i) moves[i].x1 = 1000.0 + i;
  double now = 0;
  const std::vector<double> control = {-250.0};
  moa::bench::interleave(
      9,
      [&] {
        return perTurnUs([&] {
          clock.set(clock.now() + 1000.0 / 60);
          loop.runTurn();
        });
      },
      [&] {
        return perTurnUs([&] {
          now += 1000.0 / 60;
          for (int i = 0; i < kObjects; ++i) {
            const Move& m = moves[i];
            const double e = tween::ease::backOut(std::min(1.0, (now - m.start) / m.duration));
            plain[i]->setX(tween::curveValue(m.x0, m.x1, control, e));
            plain[i]->setAlpha(m.a0 + (m.a1 - m.a0) * e);
          }
        });
      })
      .print("turn with 1000 running tweens", "plain loop", "us");
}

void compareStarts() {
  VirtualClock clock;
  Loop loop(clock);
  std::vector<std::shared_ptr<Shape>> boxes;
  for (int i = 0; i < kObjects; ++i) boxes.push_back(std::make_shared<Shape>());
  // The floor: each start is a record kept by its target, replacing the target's earlier one.
  struct Start {
    double x, y, duration;
  };
  std::unordered_map<const Shape*, Start> starts;
  moa::bench::interleave(
      9,
      [&] {
        double us = moa::bench::timeMs([&] {
                      for (auto& box : boxes) tween::to(box, 1.0, {{"x", 100}, {"y", 50}});
                    }) *
                    1000;
        for (auto& box : boxes) tween::killTweensOf(box.get());
        loop.runTurn();
        return us;
      },
      [&] {
        double us = moa::bench::timeMs([&] {
                      for (auto& box : boxes) starts[box.get()] = Start{100, 50, 1.0};
                    }) *
                    1000;
        benchmark::DoNotOptimize(starts.size());
        starts.clear();
        return us;
      })
      .print("starting tweens of 1000 objects", "map by target", "us");
}

void compareTimers(int repeat) {
  VirtualClock clock;
  Loop loop(clock);
  std::vector<std::shared_ptr<Timer>> timers;
  long fired = 0, plainFired = 0;
  for (int i = 0; i < kObjects; ++i) {
    auto t = std::make_shared<Timer>(100, repeat);
    t->on(events::kTimer, [&fired](Event&) { ++fired; });
    timers.push_back(std::move(t));
  }
  // The floor: due times and callbacks in a plain list; a timer on its last firing leaves the list.
  struct Due {
    double at;
    int left;  // firings left, -1 without end
    std::function<void()> call;
  };
  std::vector<Due> plain;
  double now = 0;
  auto arm = [&] {
    for (auto& t : timers) {
      t->reset();
      t->start();
    }
    plain.clear();
    for (int i = 0; i < kObjects; ++i) plain.push_back(Due{now + 100, repeat > 0 ? repeat : -1, [&plainFired] { ++plainFired; }});
  };
  arm();
  auto ours = [&] {
    if (repeat > 0) arm();
    clock.set(clock.now() + 100);
    return moa::bench::timeMs([&] { loop.runTurn(); }) * 1000;
  };
  auto peer = [&] {
    if (repeat > 0) arm();
    now += 100;
    return moa::bench::timeMs([&] {
             for (auto& d : plain) {
               if (d.at > now) continue;
               d.call();
               d.at += 100;
               if (d.left > 0) --d.left;
             }
             std::erase_if(plain, [](const Due& d) { return d.left == 0; });
           }) *
           1000;
  };
  moa::bench::interleave(15, ours, peer)
      .print(repeat > 0 ? "turn with 1000 timers firing their last time" : "turn with 1000 due timers",
             "plain list", "us");
  benchmark::DoNotOptimize(fired + plainFired);
}

}  // namespace

int main(int argc, char** argv) {
  return moa::bench::benchMain(argc, argv, "ours / the floor, min / median / max", [] {
    compareTweens();
    compareStarts();
    compareTimers(0);
    compareTimers(1);
  });
}
