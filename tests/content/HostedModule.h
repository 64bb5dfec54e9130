// A packaged module loaded from the build's asset tree and hosted as a player hosts it, or as a study hub
// hosts a child (main set to a test hub that records its loadContents calls).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "content/Modules.h"
#include "content/lib/HubContract.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ContentLoader.h"
#include "platform/loader/HostEvent.h"
#include "platform/media/Media.h"
#include "platform/net/Hosts.h"
#include "platform/sound/SoundSystem.h"

namespace contenttest {

// Stands for a study hub: a container that takes the child and records every loadContents.
class RecordingHub : public Container, public moa::content::Hub {
 public:
  bool firstStart() const override { return false; }
  void loadContents(const std::string& key) override { loads.push_back(key); }
  std::vector<std::string> loads;
};

class HostedModuleTest : public StageTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kAssets + "/modules/entry.mod")) GTEST_SKIP() << "no packaged asset tree";
    sound::initialise(sound::Backend::Headless);
    AssetFiles::setCurrent(std::make_shared<AssetFiles>(kAssets));
    installMediaBackend(fakeMediaBackend());
    Hosts hosts;
    hosts.stream = "https://stream.test";
    hosts.web = "https://web.test";
    hosts.resource = "https://res.test";
    Hosts::setCurrent(hosts);
    moa::registerModules(registry);
  }
  void TearDown() override {
    if (loader) loader->unload();
    frames(1);
    installMediaBackend({});
    Hosts::setCurrent(Hosts{});
    AssetFiles::setCurrent(nullptr);
  }

  // Loads `stem` with `query`; with a hub, the loader sits in the hub and the hub is `main`, else the loader
  // is on the stage and the stage is `main`. `beforeStart` runs after the load, before contentsStart.
  template <class Root>
  std::shared_ptr<Root> host(const std::string& stem, const std::string& query, bool inHub = false,
                             const std::function<void(Root&)>& beforeStart = {}) {
    // Each opening gets a loader of its own, as each player or hub load does.
    if (loader) {
      loader->unload();
      if (auto* parent = loader->parent()) parent->removeChild(loader.get());
      frames(1);
    }
    loader = std::make_shared<ContentLoader>(ModulePath::kFolder, &registry);
    if (inHub) {
      hub = std::make_shared<RecordingHub>();
      hub->setName("hub");
      stage->addChild(hub);
      hub->addChild(loader);
    } else {
      stage->addChild(loader);
    }
    loader->on(events::kComplete, [this, inHub, beforeStart](Event&) {
      auto root = loader->content();
      root->on(HostEvent::kCloseContent, [this](Event&) { ++closes; });
      root->on(HostEvent::kLaunchContent, [this](Event&) { ++launches; });
      if (auto* r = dynamic_cast<Root*>(root.get()); r && beforeStart) beforeStart(*r);
      if (root->declaresMain()) {
        root->setMain(inHub ? std::static_pointer_cast<DisplayObject>(hub) : stage);
        root->contentsStart();
      }
    });
    loader->load(ModulePath::build(stem, query));
    for (int i = 0; i < 5 && !loader->content(); ++i) frames(1);
    auto root = std::dynamic_pointer_cast<Root>(loader->content());
    EXPECT_TRUE(root) << stem << " did not load";
    return root;
  }

  platform::ModuleRegistry registry;
  std::shared_ptr<ContentLoader> loader;
  std::shared_ptr<RecordingHub> hub;
  int closes = 0;
  int launches = 0;
};

}  // namespace contenttest
