// Advancing running timeline clips one frame per loop turn. Then, interleaved, against its floor: the
// same four children of each clip set by a plain loop from the clip's frame (keys held or tweened, the
// two children that take turns shown and hidden).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PeerRatio.h"
#include "platform/display/Shape.h"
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

void compareWithPlainLoop(int count) {
  VirtualClock clock;
  Loop loop(clock);
  auto lib = Library::fromData(SymbolLibrary::parse(kLibrary, "bench", "."));
  auto stage = std::make_shared<Container>();
  for (int i = 0; i < count; ++i) {
    auto clip = lib->createClip("item");
    clip->gotoAndPlay(1 + i % 30);
    stage->addChild(clip);
  }
  // The floor: per clip its frame and four plain children.
  struct Plain {
    int frame;
    std::shared_ptr<Shape> bg, a, b, mover;
  };
  std::vector<Plain> plain;
  for (int i = 0; i < count; ++i)
    plain.push_back(Plain{1 + i % 30, std::make_shared<Shape>(), std::make_shared<Shape>(),
                          std::make_shared<Shape>(), std::make_shared<Shape>()});
  constexpr int kTurns = 30;
  auto ours = [&] {
    return moa::bench::timeMs([&] {
             for (int t = 0; t < kTurns; ++t) {
               clock.set(loop.nextTurnAt());
               loop.runTurn();
             }
           }) *
           1000 / kTurns;
  };
  auto peer = [&] {
    return moa::bench::timeMs([&] {
             for (int t = 0; t < kTurns; ++t) {
               for (auto& p : plain) {
                 p.frame = p.frame % 30 + 1;
                 p.bg->setX(p.frame >= 20 ? 10 : p.frame >= 10 ? 5 : 0);
                 p.a->setVisible(p.frame <= 15);
                 p.b->setVisible(p.frame >= 16);
                 const double k = (p.frame - 1) / 29.0;
                 p.mover->setX(100 * k);
                 p.mover->setAlpha(1 - 0.5 * k);
               }
             }
           }) *
           1000 / kTurns;
  };
  moa::bench::interleave(9, ours, peer)
      .print("turn with " + std::to_string(count) + " running clips", "plain loop", "us");
}

}  // namespace

int main(int argc, char** argv) {
  return moa::bench::benchMain(argc, argv, "ours / the floor, min / median / max", [] {
    compareWithPlainLoop(200);
    compareWithPlainLoop(1000);
  });
}
