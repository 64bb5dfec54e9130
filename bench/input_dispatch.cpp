// Pointer press, release and click through a tree of 1000 objects ten levels deep, aimed at the deepest.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

}  // namespace

BENCHMARK_MAIN();
