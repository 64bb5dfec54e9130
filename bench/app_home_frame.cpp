// One 1920 x 1080 software frame of each home screen, as the headless host draws it, of today's
// learning in the middle of a swipe (two day pages drawn), and of the busiest shelves, against a memcpy
// of one frame timed in the same iterations (interleaved, so both see the same machine).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

#include "AG/cGlobal.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/nav/NavData.h"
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

// Opens `view` with `data`; with `swipe` the pointer then holds the ring half a page to the left and
// moves a little each frame, otherwise a change of alpha makes the renderer draw again.
void draw(benchmark::State& state, const char* view, platform::NavDataPtr data = nullptr,
          bool swipe = false) {
  platform::VirtualClock clock;
  platform::Loop loop(clock);
  auto stage = std::make_shared<platform::Stage>(1920, 1080);
  platform::PointerInput input(*stage);
  platform::AssetFiles::setCurrent(
      std::make_shared<platform::AssetFiles>(std::filesystem::path(MOA_BINARY_DIR) / "assets"));
  platform::sound::initialise(platform::sound::Backend::Headless);
  moa::cGlobal::clear();  // the page flags a screen reads
  platform::ViewRegistry registry;
  moa::registerViews(registry);
  auto nav = std::make_shared<platform::Navigator>(registry);
  stage->addChild(nav);
  nav->push(view, std::move(data), 0);
  loop.advance(swipe ? 700 : 100);
  double x = 1500;
  if (swipe) {
    input.press(x, 1000);
    x -= 960;
    input.move(x, 1000);
  }
  auto renderer = platform::StageRenderer::createSoftware(1920, 1080);
  renderer->render(*stage);  // textures of the first frame are made once
  std::vector<uint32_t> from(std::size_t{1920} * 1080, 0x12345678u), to(from.size());
  std::vector<double> frames, copies;
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  for (auto _ : state) {
    if (swipe) {
      x += x < 540 ? 1 : -1;
      input.move(x, 1000);
    } else {
      // A change the renderer must draw again, as a pressed button would make.
      nav->activeView()->setAlpha(nav->activeView()->alpha() == 1 ? 0.999 : 1);
    }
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
  if (swipe) input.release(x, 1000);
  stage->removeChildren();
  loop.advance(10);
  platform::AssetFiles::setCurrent(nullptr);
}

void BM_HomeInfant(benchmark::State& state) {
  draw(state, "uiHomeA");
}
void BM_HomePrimary(benchmark::State& state) {
  draw(state, "uiHomeB");
}
void BM_TodayInfantSwipe(benchmark::State& state) {
  draw(state, "uiMasterB", platform::NavData::make({{"page", 2}}), true);
}
void BM_TodayPrimarySwipe(benchmark::State& state) {
  draw(state, "uiMasterA", platform::NavData::make({{"page", 1}}), true);
}
BENCHMARK(BM_HomeInfant)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_HomePrimary)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TodayInfantSwipe)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_TodayPrimarySwipe)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Four full-screen and tab pictures at alpha 0.3 under the panel, three covers with tags and badges.
void BM_ShelfA(benchmark::State& state) {
  draw(state, "uiLibraryA");
}
// The most widgets of a full-page shelf: six covers, six tags and two icons.
void BM_ShelfH(benchmark::State& state) {
  draw(state, "uiLibraryH");
}
BENCHMARK(BM_ShelfA)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ShelfH)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
