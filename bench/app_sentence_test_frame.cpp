// One 1920 x 1080 software frame of the sentence test at its busiest (the end popup's feedback playing
// over the result sheet and the quiz), next to a frame of the infant home in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

#include "AG/cPath.h"
#include "content/Modules.h"
#include "content/activities/EN_C_10/EN_C_10.h"
#include "content/activities/frame/EndPopup.h"
#include "content/hubs/StudyHub.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ModuleRegistry.h"
#include "platform/nav/NavData.h"
#include "platform/nav/Navigator.h"
#include "platform/render/StageRenderer.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "views/Views.h"

namespace {

using platform::DisplayObject;

// The first object under `from` (itself included) of class T.
template <class T>
std::shared_ptr<T> find(const std::shared_ptr<DisplayObject>& from) {
  if (auto hit = std::dynamic_pointer_cast<T>(from)) return hit;
  if (auto* box = dynamic_cast<platform::Container*>(from.get())) {
    for (const auto& child : box->children()) {
      if (auto hit = find<T>(child)) return hit;
    }
  }
  return nullptr;
}

struct Run {
  platform::VirtualClock clock;
  platform::Loop loop{clock};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
  platform::PointerInput input{*stage};
  platform::ViewRegistry registry;
  std::shared_ptr<platform::Navigator> nav;
  std::unique_ptr<platform::StageRenderer> renderer = platform::StageRenderer::createSoftware(1920, 1080);

  Run() {
    platform::AssetFiles::setCurrent(
        std::make_shared<platform::AssetFiles>(std::filesystem::path(MOA_BINARY_DIR) / "assets"));
    platform::sound::initialise(platform::sound::Backend::Headless);
    moa::registerViews(registry);
    moa::registerModules(platform::ModuleRegistry::global());
    nav = std::make_shared<platform::Navigator>(registry);
    stage->addChild(nav);
  }
  ~Run() {
    stage->removeChildren();
    loop.advance(10);
    platform::AssetFiles::setCurrent(nullptr);
  }
  void tap(const DisplayObject& o) {
    auto b = o.getBounds(nullptr);
    input.press(b.x + b.width / 2, b.y + b.height / 2);
    input.release(b.x + b.width / 2, b.y + b.height / 2);
    loop.advance(500);
  }
  // One frame of the loop, then its picture.
  void frame() {
    loop.advance(1000.0 / 30);
    renderer->render(*stage);
  }
};

void BM_HomeInfant(benchmark::State& state) {
  Run run;
  run.nav->push("uiHomeA", nullptr, 0);
  run.loop.advance(100);
  run.renderer->render(*run.stage);
  for (auto _ : state) {
    // A change the renderer must draw again, as a pressed button would make.
    auto view = run.nav->activeView();
    view->setAlpha(view->alpha() == 1 ? 0.999 : 1);
    run.frame();
  }
}

void BM_SentenceTestEndPopup(benchmark::State& state) {
  Run run;
  const std::string hubPath = moa::cPath::module(moa::cPath::_ENSP, {{"name", "bench"}, {"sound", "2"}});
  run.nav->push(
      "uiPlayS",
      platform::NavData::make({{"from", "HA"}, {"arg", platform::NavData::make({{"url", hubPath}})}}), 0);
  run.loop.advance(1000);
  auto hub = find<moa::hubs::StudyHub>(run.stage);
  if (!hub) {
    state.SkipWithError("the English hub did not load");
    return;
  }
  hub->loadContents("10");
  run.loop.advance(8000);  // the load and the character's intro
  auto test = find<moa::activities::EN_C_10>(run.stage);
  if (!test) {
    state.SkipWithError("the sentence test did not load");
    return;
  }
  auto quiz = test->child<platform::Container>("mcQuiz");
  for (int q = 0; q < 5; ++q) {
    run.tap(*quiz->getChildByName("mcBox0"));
    run.tap(*quiz->getChildByName("mcBox1"));
    run.tap(*quiz->getChildByName("btnCheck"));
  }
  run.tap(*test->child<platform::Container>("mcResult")->getChildByName("btnComplete"));
  auto pop = test->child<moa::activities::EndPopup>("mcEndPop");
  if (!pop || !pop->visible()) {
    state.SkipWithError("the end popup did not open");
    return;
  }
  run.renderer->render(*run.stage);
  for (auto _ : state) {
    if (!pop->isPlay()) {
      state.PauseTiming();
      pop->DefaultFeed();  // the feedback again once it has ended
      state.ResumeTiming();
    }
    run.frame();
  }
}

BENCHMARK(BM_HomeInfant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SentenceTestEndPopup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
