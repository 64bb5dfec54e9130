// One 1920 x 1080 software frame of each home screen, as the headless host draws it, and of the busiest
// shelves beside them.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AG/cGlobal.h"
#include "platform/display/Stage.h"
#include "platform/io/AssetFiles.h"
#include "platform/nav/Navigator.h"
#include "platform/render/StageRenderer.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "views/Views.h"

namespace {

void drawHome(benchmark::State& state, const char* home) {
  platform::VirtualClock clock;
  platform::Loop loop(clock);
  auto stage = std::make_shared<platform::Stage>(1920, 1080);
  platform::AssetFiles::setCurrent(
      std::make_shared<platform::AssetFiles>(std::filesystem::path(MOA_BINARY_DIR) / "assets"));
  platform::sound::initialise(platform::sound::Backend::Headless);
  moa::cGlobal::clear();  // the page flags a screen reads
  platform::ViewRegistry registry;
  moa::registerViews(registry);
  auto nav = std::make_shared<platform::Navigator>(registry);
  stage->addChild(nav);
  nav->push(home, nullptr, 0);
  loop.advance(100);
  auto renderer = platform::StageRenderer::createSoftware(1920, 1080);
  renderer->render(*stage);  // textures of the first frame are made once
  for (auto _ : state) {
    // A change the renderer must draw again, as a pressed button would make.
    nav->activeView()->setAlpha(nav->activeView()->alpha() == 1 ? 0.999 : 1);
    renderer->render(*stage);
  }
  stage->removeChildren();
  loop.advance(10);
  platform::AssetFiles::setCurrent(nullptr);
}

void BM_HomeInfant(benchmark::State& state) { drawHome(state, "uiHomeA"); }
void BM_HomePrimary(benchmark::State& state) { drawHome(state, "uiHomeB"); }
BENCHMARK(BM_HomeInfant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomePrimary)->Unit(benchmark::kMillisecond);

// Four full-screen and tab pictures at alpha 0.3 under the panel, three covers with tags and badges.
void BM_ShelfA(benchmark::State& state) { drawHome(state, "uiLibraryA"); }
// The most widgets of a full-page shelf: six covers, six tags and two icons.
void BM_ShelfH(benchmark::State& state) { drawHome(state, "uiLibraryH"); }
BENCHMARK(BM_ShelfA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShelfH)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
