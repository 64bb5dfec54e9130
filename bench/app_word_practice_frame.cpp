// One 1920 x 1080 software frame of the word practice at its busiest (a card revealed, its feedback
// playing, the warning flashing, the music running), next to the infant home frame of the same run.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/Modules.h"
#include "content/activities/EN_C_05/EN_C_05.h"
#include "content/activities/EN_C_05/WordsPracticeClip.h"
#include "content/lib/HubContract.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ContentLoader.h"
#include "platform/loader/ModuleRegistry.h"
#include "platform/nav/Navigator.h"
#include "platform/render/StageRenderer.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "views/Views.h"

namespace {

struct BenchHub : platform::Container, moa::content::Hub {
  bool firstStart() const override { return false; }
  void loadContents(const std::string&) override {}
};

struct Run {
  platform::VirtualClock clock;
  platform::Loop loop{clock};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
  platform::PointerInput input{*stage};
  std::unique_ptr<platform::StageRenderer> renderer = platform::StageRenderer::createSoftware(1920, 1080);

  Run() {
    platform::AssetFiles::setCurrent(
        std::make_shared<platform::AssetFiles>(std::filesystem::path(MOA_BINARY_DIR) / "assets"));
    platform::sound::initialise(platform::sound::Backend::Headless);
  }
  ~Run() {
    stage->removeChildren();
    loop.advance(10);
    platform::AssetFiles::setCurrent(nullptr);
  }
  void tap(const platform::DisplayObject& o) {
    platform::Rect b = o.getBounds(nullptr);
    input.press(b.x + b.width / 2, b.y + b.height / 2);
    input.release(b.x + b.width / 2, b.y + b.height / 2);
  }
  // Draws the same picture again and again: a change of alpha makes the renderer draw the whole tree.
  void measure(benchmark::State& state, platform::DisplayObject& top) {
    renderer->render(*stage);  // textures of the first frame are made once
    for (auto _ : state) {
      top.setAlpha(top.alpha() == 1 ? 0.999 : 1);
      renderer->render(*stage);
    }
  }
};

void BM_HomeInfant(benchmark::State& state) {
  Run run;
  platform::ViewRegistry views;
  moa::registerViews(views);
  auto nav = std::make_shared<platform::Navigator>(views);
  run.stage->addChild(nav);
  nav->push("uiHomeA", nullptr, 0);
  run.loop.advance(100);
  run.measure(state, *nav);
}

void BM_WordPracticeBusiest(benchmark::State& state) {
  Run run;
  platform::ModuleRegistry modules;
  moa::registerModules(modules);
  auto hub = std::make_shared<BenchHub>();
  run.stage->addChild(hub);
  auto loader = std::make_shared<platform::ContentLoader>(platform::ModulePath::kFolder, &modules);
  hub->addChild(loader);
  loader->load(platform::ModulePath::build("STUDY/EN/EN_C_05"));
  for (int i = 0; i < 5 && !loader->content(); ++i) run.loop.advance(run.loop.frameInterval());
  auto root = std::dynamic_pointer_cast<moa::activities::EN_C_05>(loader->content());
  if (!root) {
    state.SkipWithError("the word practice did not load");
    return;
  }
  root->setMain(hub);
  root->contentsStart();
  run.loop.advance(100);
  auto game = std::dynamic_pointer_cast<moa::activities::WordsPracticeClip>(root->mClip());
  auto subject = root->child<platform::Container>("mcSubject");
  run.tap(*root->getChildByName("mcSkip"));
  run.tap(*subject->getChildByName("btnStart"));
  for (int i = 0; i < 300 && !game->cardsWired(); ++i) run.loop.advance(run.loop.frameInterval());
  if (!game->cardsWired()) {
    state.SkipWithError("the first question did not open");
    return;
  }
  root->child<platform::Clip>("mcTimeSound")->gotoAndPlay(2);
  run.tap(*subject->getChildByName("mcAns" + std::to_string((game->answer() + 1) % 3)));
  run.loop.advance(40 * run.loop.frameInterval());  // the card shown, its feedback half way
  run.measure(state, *root);
  loader->unload();
}

BENCHMARK(BM_HomeInfant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordPracticeBusiest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
