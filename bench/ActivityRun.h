// What the activity benchmarks share: a stage on a virtual clock with a software renderer, a hub that
// hosts an activity module, and the infant home frame drawn next to the activity's.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/Modules.h"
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

namespace benchrun {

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
  platform::ModuleRegistry modules;
  std::shared_ptr<platform::ContentLoader> loader;

  Run() {
    platform::AssetFiles::setCurrent(
        std::make_shared<platform::AssetFiles>(std::filesystem::path(MOA_BINARY_DIR) / "assets"));
    platform::sound::initialise(platform::sound::Backend::Headless);
  }
  ~Run() {
    if (loader) loader->unload();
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
  // The module of `stem` loaded in a hub and started as the hub starts it; null when it did not load.
  template <class Root>
  std::shared_ptr<Root> startInHub(const std::string& stem) {
    moa::registerModules(modules);
    auto hub = std::make_shared<BenchHub>();
    stage->addChild(hub);
    loader = std::make_shared<platform::ContentLoader>(platform::ModulePath::kFolder, &modules);
    hub->addChild(loader);
    loader->load(platform::ModulePath::build(stem));
    for (int i = 0; i < 5 && !loader->content(); ++i) loop.advance(loop.frameInterval());
    auto root = std::dynamic_pointer_cast<Root>(loader->content());
    if (!root) return nullptr;
    root->setMain(hub);
    root->contentsStart();
    loop.advance(100);
    return root;
  }
};

inline void homeInfant(benchmark::State& state) {
  Run run;
  platform::ViewRegistry views;
  moa::registerViews(views);
  auto nav = std::make_shared<platform::Navigator>(views);
  run.stage->addChild(nav);
  nav->push("uiHomeA", nullptr, 0);
  run.loop.advance(100);
  run.measure(state, *nav);
}

}  // namespace benchrun
