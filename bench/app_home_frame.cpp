// One 1920 x 1080 software frame of each home screen, as the headless host draws it, against a memcpy of
// one frame timed in the same iterations (interleaved, so both see the same machine).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "AG/cGlobal.h"
#include "platform/display/Stage.h"
#include "platform/io/AssetFiles.h"
#include "platform/nav/Navigator.h"
#include "platform/render/StageRenderer.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "views/Views.h"

namespace {

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void drawHome(benchmark::State& state, const char* home) {
  platform::VirtualClock clock;
  platform::Loop loop(clock);
  auto stage = std::make_shared<platform::Stage>(1920, 1080);
  platform::AssetFiles::setCurrent(
      std::make_shared<platform::AssetFiles>(std::filesystem::path(MOA_BINARY_DIR) / "assets"));
  platform::sound::initialise(platform::sound::Backend::Headless);
  platform::ViewRegistry registry;
  moa::registerViews(registry);
  auto nav = std::make_shared<platform::Navigator>(registry);
  stage->addChild(nav);
  nav->push(home, nullptr, 0);
  loop.advance(100);
  auto renderer = platform::StageRenderer::createSoftware(1920, 1080);
  renderer->render(*stage);  // textures of the first frame are made once
  std::vector<uint32_t> from(std::size_t{1920} * 1080, 0x12345678u), to(from.size());
  std::vector<double> frames, copies;
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  for (auto _ : state) {
    // A change the renderer must draw again, as a pressed button would make.
    nav->activeView()->setAlpha(nav->activeView()->alpha() == 1 ? 0.999 : 1);
    auto t0 = Clock::now();
    renderer->render(*stage);
    auto t1 = Clock::now();
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    auto t2 = Clock::now();
    frames.push_back(ms(t0, t1));
    copies.push_back(ms(t1, t2));
    state.SetIterationTime(ms(t0, t1) / 1000);
  }
  double frame = median(frames), copy = median(copies);
  state.counters["frame_ms"] = frame;
  state.counters["memcpy_ms"] = copy;
  state.counters["ratio"] = copy > 0 ? frame / copy : 0;
  stage->removeChildren();
  loop.advance(10);
  platform::AssetFiles::setCurrent(nullptr);
}

void BM_HomeInfant(benchmark::State& state) {
  drawHome(state, "uiHomeA");
}
void BM_HomePrimary(benchmark::State& state) {
  drawHome(state, "uiHomeB");
}
BENCHMARK(BM_HomeInfant)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_HomePrimary)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
