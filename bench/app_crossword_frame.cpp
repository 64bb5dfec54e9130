// One 1920 x 1080 software frame of the number crossword while a digit is dragged over the board, next
// to the primary home's frame in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AG/cGlobal.h"
#include "content/Modules.h"
#include "content/activities/MATH2_06/GameClip_MATH206.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ContentLoader.h"
#include "platform/loader/ModuleRoot.h"
#include "platform/nav/Navigator.h"
#include "platform/render/StageRenderer.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "views/Views.h"

namespace {

// The stage, virtual clock and pointer one benchmark runs on. Member order matters: `loop` is
// built on `clock` and `input` on `*stage`, so each must follow what it refers to.
struct Run {
  platform::VirtualClock clock;
  platform::Loop loop{clock};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
  platform::PointerInput input{*stage};
  Run() {
    platform::AssetFiles::setCurrent(
        std::make_shared<platform::AssetFiles>(std::filesystem::path(MOA_BINARY_DIR) / "assets"));
    platform::sound::initialise(platform::sound::Backend::Headless);
  }
  ~Run() {
    // Teardown runs while the asset files are still current: the stage is emptied, the loop gets
    // 10 ms more of virtual time, and only then are the assets dropped.
    stage->removeChildren();
    loop.advance(10);
    platform::AssetFiles::setCurrent(nullptr);
  }
};

void BM_HomePrimary(benchmark::State& state) {
  Run run;
  moa::cGlobal::clear();
  platform::ViewRegistry registry;
  moa::registerViews(registry);
  auto nav = std::make_shared<platform::Navigator>(registry);
  run.stage->addChild(nav);
  nav->push("uiHomeB", nullptr, 0);
  run.loop.advance(100);
  auto renderer = platform::StageRenderer::createSoftware(1920, 1080);
  // Drawn once before timing, so that first-frame work stays out of the measure.
  renderer->render(*run.stage);
  for (auto _ : state) {
    // Alpha flips 1, 0.999, 1 and so on, which gives each timed frame a change to draw.
    nav->activeView()->setAlpha(nav->activeView()->alpha() == 1 ? 0.999 : 1);
    renderer->render(*run.stage);
  }
}

void BM_CrosswordDrag(benchmark::State& state) {
  Run run;
  platform::ModuleRegistry registry;
  moa::registerModules(registry);
  auto loader = std::make_shared<platform::ContentLoader>(platform::ModulePath::kFolder, &registry);
  run.stage->addChild(loader);
  // Registered before load() so that the completion cannot be missed. The lambda holds `loader`
  // and `run` by reference, so both must outlive it.
  loader->on(platform::events::kComplete, [&](platform::Event&) {
    auto root = loader->content();
    root->setMain(run.stage);
    root->contentsStart();
  });
  loader->load(platform::ModulePath::build("STUDY/MATH2/MATH2_06", ""));
  moa::activities::crossword::GameClip_MATH206* game = nullptr;
  // At most 2000 steps of 33 ms, 66 s of virtual time, ending as soon as the tiles are live.
  for (int i = 0; i < 2000 && !(game && game->tilesLive()); ++i) {
    run.loop.advance(33);
    if (auto root = loader->content())
      game = dynamic_cast<moa::activities::crossword::GameClip_MATH206*>(
          root->getChildByName("mcSceneGame").get());
  }
  if (!game || !game->tilesLive()) {
    state.SkipWithError("the crossword did not start");
    return;
  }
  run.loop.advance(1000);
  run.input.press(1550, 350);  // the tile 0
  double x = 1200;
  run.input.move(x, 500);
  auto renderer = platform::StageRenderer::createSoftware(1920, 1080);
  renderer->render(*run.stage);
  for (auto _ : state) {
    // Swings by one pixel: 1200 becomes 1199, then 1200 again, so the pointer moves every frame
    // but the picture barely differs.
    x += x < 1200 ? 1 : -1;
    run.input.move(x, 500);
    renderer->render(*run.stage);
  }
  run.input.release(1800, 1000);
  // Unloaded here, while the stage, loop and assets of `run` still exist.
  loader->unload();
}

BENCHMARK(BM_HomePrimary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrosswordDrag)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
