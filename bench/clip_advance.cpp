// Advancing running timeline clips one frame per loop turn.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/clip/Clip.h"
#include "platform/clip/Library.h"
#include "platform/time/Loop.h"

using namespace platform;

namespace {

// A clip of 30 frames with four children: one kept throughout with keys, two that take turns, one tweened.
const char* kLibrary = R"({
  "name": "bench",
  "symbols": {
    "box": {"kind": "shape", "items": [{"type": "rect", "width": 40, "height": 40, "color": "#3366cc"}]},
    "dot": {"kind": "shape", "items": [{"type": "ellipse", "width": 10, "height": 10, "color": "#cc3333"}]},
    "item": {
      "frames": 30,
      "labels": {"ready": 1, "view": 2, "end": 30},
      "children": [
        {"depth": 1, "name": "bg", "symbol": "box", "keys": [{"frame": 10, "x": 5}, {"frame": 20, "x": 10}]},
        {"depth": 2, "name": "a", "symbol": "dot", "frames": [1, 15]},
        {"depth": 2, "name": "b", "symbol": "dot", "frames": [16, 30]},
        {"depth": 3, "name": "mover", "symbol": "box", "tween": true, "keys": [{"frame": 30, "x": 100, "alpha": 0.5}]}
      ]
    }
  }
})";

void BM_AdvanceRunningClips(benchmark::State& state) {
  VirtualClock clock;
  Loop loop(clock);
  auto lib = Library::fromData(SymbolLibrary::parse(kLibrary, "bench", "."));
  auto stage = std::make_shared<Container>();
  int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto clip = lib->createClip("item");
    clip->addFrameScript(30, [raw = clip.get()] { raw->fields().set("done", true); });
    clip->runPendingScripts();
    clip->gotoAndPlay(1 + i % 30);
    stage->addChild(clip);
  }
  for (auto _ : state) {
    clock.set(loop.nextTurnAt());
    loop.runTurn();
  }
  state.counters["clips"] = count;
}
BENCHMARK(BM_AdvanceRunningClips)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
