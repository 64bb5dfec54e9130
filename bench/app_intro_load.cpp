// The intro module: loading it from the packaged tree to its first frame, and one follow tick of its strip.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/Modules.h"
#include "content/intro/entry.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ContentLoader.h"
#include "platform/log/Log.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"

using namespace platform;

namespace {

struct World {
  World() {
    log::setLevel(log::Level::Error);
    sound::initialise(sound::Backend::Headless);
    AssetFiles::setCurrent(std::make_shared<AssetFiles>(std::string(MOA_BINARY_DIR) + "/assets"));
    moa::registerModules(registry);
  }
  ~World() { AssetFiles::setCurrent(nullptr); }
  // Loads the intro (survey=0) and runs turns until it is in place.
  ContentLoaderPtr load() {
    auto loader = std::make_shared<ContentLoader>(ModulePath::kFolder, &registry);
    stage->addChild(loader);
    loader->load(ModulePath::build("entry", "survey=0"));
    for (int i = 0; i < 10 && !loader->content(); ++i) {
      clock.set(loop.nextTurnAt());
      loop.runTurn();
    }
    return loader;
  }
  void frame() {
    clock.set(loop.nextTurnAt());
    loop.runTurn();
  }
  VirtualClock clock;
  Loop loop{clock};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(1920, 1080);
  PointerInput pointer{*stage};
  ModuleRegistry registry;
};

void BM_IntroLoad(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    auto loader = w.load();
    if (!loader->content()) {
      state.SkipWithError("the intro did not load");
      break;
    }
    state.PauseTiming();
    loader->unload();
    w.stage->removeChild(loader.get());
    w.frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IntroLoad)->Unit(benchmark::kMillisecond);

// One frame turn of the loaded intro while the age strip follows a held finger.
void BM_IntroStripFollowFrame(benchmark::State& state) {
  World w;
  auto loader = w.load();
  auto intro = std::dynamic_pointer_cast<moa::intro::entry>(loader->content());
  if (!intro) {
    state.SkipWithError("the intro did not load");
    return;
  }
  for (int i = 0; i < 130; ++i) w.frame();  // through the logo and its fade
  auto strip = intro->child<moa::content::DragStrip>("m_Age");
  Rect b = strip->item(5)->getBounds(nullptr);
  double x = b.x + b.width / 2, y = b.y + b.height / 2;
  w.pointer.press(x, y);
  double dy = 0;
  for (auto _ : state) {
    dy = dy > -150 ? dy - 3 : 0;
    w.pointer.move(x, y + dy);
    w.frame();
  }
  w.pointer.release(x, y + dy);
}
BENCHMARK(BM_IntroStripFollowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
