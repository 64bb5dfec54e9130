// One 1920 x 1080 software frame of the busiest shelves, next to the infant home's frame of the same run.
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

void drawScreen(benchmark::State& state, const char* view) {
  platform::VirtualClock clock;
  platform::Loop loop(clock);
  auto stage = std::make_shared<platform::Stage>(1920, 1080);
  platform::AssetFiles::setCurrent(
      std::make_shared<platform::AssetFiles>(std::filesystem::path(MOA_BINARY_DIR) / "assets"));
  platform::sound::initialise(platform::sound::Backend::Headless);
  moa::cGlobal::clear();
  platform::ViewRegistry registry;
  moa::registerViews(registry);
  auto nav = std::make_shared<platform::Navigator>(registry);
  stage->addChild(nav);
  nav->push(view, nullptr, 0);
  loop.advance(100);
  auto renderer = platform::StageRenderer::createSoftware(1920, 1080);
  renderer->render(*stage);  // textures of the first frame are made once
  for (auto _ : state) {
    // A change the renderer must draw again, as a pressed cover would make.
    nav->activeView()->setAlpha(nav->activeView()->alpha() == 1 ? 0.999 : 1);
    renderer->render(*stage);
  }
  stage->removeChildren();
  loop.advance(10);
  platform::AssetFiles::setCurrent(nullptr);
}

// The home, as the reference of this run.
void BM_HomeInfant(benchmark::State& state) {
  drawScreen(state, "uiHomeA");
}
// Four full-screen and tab pictures at alpha 0.3 under the panel, three covers with tags and badges.
void BM_ShelfA(benchmark::State& state) {
  drawScreen(state, "uiLibraryA");
}
// The most widgets of a full-page shelf: six covers, six tags and two icons.
void BM_ShelfH(benchmark::State& state) {
  drawScreen(state, "uiLibraryH");
}
BENCHMARK(BM_HomeInfant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShelfA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShelfH)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
