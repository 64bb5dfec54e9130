// Pointer press, release and click through a tree of 1000 objects ten levels deep, aimed at the deepest.
// Then, interleaved, against its floor: the same 1000 rectangles in a plain array tested front to back
// for the pointer (hit test), and the ten levels' listeners called from a plain list (dispatch).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "PeerRatio.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"

using namespace platform;

namespace {

constexpr int kLevels = 9;             // containers below the stage; the target is the tenth level
constexpr int kFillersPerLevel = 110;  // 9 containers + 990 fillers + the target = 1000 objects

struct Tree {
  StagePtr stage = std::make_shared<Stage>(1920, 1080);
  std::shared_ptr<Shape> target;
  std::vector<ListenerHandle> handles;
  int events = 0;

  Tree() {
    Container* parent = stage.get();
    auto filler = [&](Container& into, int i) {
      auto s = std::make_shared<Shape>();
      s->beginFill(0x808080);
      s->drawRect(0, 0, 40, 40);
      s->setPosition(1000 + (i % 20) * 40, (i / 20) * 40);  // away from the pointer
      into.addChild(s);
    };
    for (int level = 0; level < kLevels; ++level) {
      auto c = std::make_shared<Container>();
      c->setPosition(10, 10);
      // Half of the fillers lie behind the next level, half in front of it (tested first).
      for (int i = 0; i < kFillersPerLevel / 2; ++i) filler(*parent, i);
      parent->addChild(c);
      for (int i = kFillersPerLevel / 2; i < kFillersPerLevel; ++i) filler(*parent, i);
      for (const char* type : {events::kPointerDown, events::kPointerUp, events::kClick}) {
        handles.push_back(c->on(type, [this](Event&) { ++events; }));
      }
      parent = c.get();
    }
    target = std::make_shared<Shape>();
    target->beginFill(0xff0000);
    target->drawRect(0, 0, 100, 100);
    parent->addChild(target);
  }
};

// Where the target lies on the stage: each level is offset by (10, 10).
constexpr double kX = 10 * kLevels + 50, kY = kX;

void BM_PressReleaseClick(benchmark::State& state) {
  Tree tree;
  PointerInput input(*tree.stage);
  if (input.hitTest(kX, kY) != tree.target.get()) {
    state.SkipWithError("the pointer does not reach the deepest object");
    return;
  }
  for (auto _ : state) {
    input.press(kX, kY);
    input.release(kX, kY);
  }
  state.counters["events"] = benchmark::Counter(tree.events, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PressReleaseClick)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  Tree tree;
  PointerInput input(*tree.stage);
  for (auto _ : state) benchmark::DoNotOptimize(input.hitTest(kX, kY));
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond);

void BM_Move(benchmark::State& state) {
  Tree tree;
  PointerInput input(*tree.stage);
  double dx = 0;
  for (auto _ : state) {
    input.move(kX + dx, kY);
    dx = dx == 0 ? 1 : 0;
  }
}
BENCHMARK(BM_Move)->Unit(benchmark::kMicrosecond);

// One bubbling pointer event from the deepest object through its ten ancestors, without the hit test.
void BM_DispatchOnly(benchmark::State& state) {
  Tree tree;
  for (auto _ : state) {
    PointerEvent e(events::kClick, kX, kY);
    tree.target->dispatchEvent(e);
  }
}
BENCHMARK(BM_DispatchOnly)->Unit(benchmark::kMicrosecond);

// The tree's rectangles in stage coordinates, in the order a hit test meets them (front first).
struct PlainRect {
  double x, y, w, h;
};

std::vector<PlainRect> plainRects() {
  std::vector<PlainRect> front;  // built back to front, then reversed
  double ox = 0, oy = 0;
  auto filler = [&](int i) { front.push_back({ox + 1000 + (i % 20) * 40, oy + (i / 20) * 40, 40, 40}); };
  for (int level = 0; level < kLevels; ++level) {
    for (int i = 0; i < kFillersPerLevel / 2; ++i) filler(i);
    ox += 10, oy += 10;
  }
  front.push_back({ox, oy, 100, 100});  // the target
  for (int level = kLevels - 1; level >= 0; --level) {
    ox -= 10, oy -= 10;
    for (int i = kFillersPerLevel / 2; i < kFillersPerLevel; ++i) filler(i);
  }
  // The fillers in front of each level come last in drawing order: test from the end.
  return {front.rbegin(), front.rend()};
}

void compareWithPlainWalk() {
  Tree tree;
  PointerInput input(*tree.stage);
  const auto rects = plainRects();
  std::vector<std::function<void()>> listeners;
  int plainEvents = 0;
  for (int i = 0; i < kLevels * 3; ++i) listeners.push_back([&plainEvents] { ++plainEvents; });
  constexpr int kRounds = 200;
  auto plainHit = [&] {
    for (std::size_t i = 0; i < rects.size(); ++i) {
      const PlainRect& r = rects[i];
      if (kX >= r.x && kX < r.x + r.w && kY >= r.y && kY < r.y + r.h) return static_cast<int>(i);
    }
    return -1;
  };
  moa::bench::interleave(
      9,
      [&] {
        return moa::bench::timeMs([&] {
                 for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(input.hitTest(kX, kY));
               }) *
               1000 / kRounds;
      },
      [&] {
        return moa::bench::timeMs([&] {
                 for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(plainHit());
               }) *
               1000 / kRounds;
      })
      .print("hit test of 1000 objects", "plain array", "us");
  moa::bench::interleave(
      9,
      [&] {
        return moa::bench::timeMs([&] {
                 for (int i = 0; i < kRounds; ++i) {
                   input.press(kX, kY);
                   input.release(kX, kY);
                 }
               }) *
               1000 / kRounds;
      },
      [&] {
        return moa::bench::timeMs([&] {
                 for (int i = 0; i < kRounds; ++i) {
                   for (int e = 0; e < 3; ++e) {  // press, release, click: hit tests and listeners
                     benchmark::DoNotOptimize(plainHit());
                     for (int l = 0; l < kLevels; ++l) listeners[e * kLevels + l]();
                   }
                 }
               }) *
               1000 / kRounds;
      })
      .print("press, release and click", "plain array and listener list", "us");
  benchmark::DoNotOptimize(plainEvents);
}

}  // namespace

int main(int argc, char** argv) {
  return moa::bench::benchMain(argc, argv, "ours / the floor, min / median / max", [] {
    compareWithPlainWalk();
  });
}
