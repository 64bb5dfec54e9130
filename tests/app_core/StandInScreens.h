// Screens on the real navigator, pointer and virtual clock; the screens they open are stand-ins that keep
// the record they were pushed with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AG/cGlobal.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/nav/Navigator.h"
#include "platform/render/StageRenderer.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "views/Views.h"

namespace moa::test {

// Stands in for a screen that is opened: keeps the record it was pushed with, and how often it came.
class Destination : public platform::View {
 public:
  static inline std::map<std::string, platform::NavDataPtr> arrived;
  static inline std::map<std::string, int> count;

 protected:
  void onInit() override {
    arrived[viewName()] = data();
    ++count[viewName()];
  }
};

// Fresh globals, the built assets and headless sound; every view registered, the `standIns` as
// Destination.
class StandInScreensTest : public ::testing::Test {
 protected:
  explicit StandInScreensTest(std::initializer_list<const char*> standIns)
      : standIns_(standIns.begin(), standIns.end()) {}

  void SetUp() override {
    cGlobal::reset();
    platform::AssetFiles::setCurrent(
        std::make_shared<platform::AssetFiles>(std::filesystem::path(MOA_BINARY_DIR) / "assets"));
    platform::sound::initialise(platform::sound::Backend::Headless);
    moa::registerViews(registry_);
    for (const std::string& name : standIns_) registry_.add<Destination>(name);
    Destination::arrived.clear();
    Destination::count.clear();
    stage_->addChild(nav_);
  }
  void TearDown() override {
    stage_->removeChildren();
    loop_.advance(10);
    platform::AssetFiles::setCurrent(nullptr);
  }

  // Pushes `view` at once, the test's shortcut to a screen, and lets `ms` of virtual time pass, or more
  // until the screen takes the pointer (an instant push holds it for a while).
  void show(const std::string& view, platform::NavDataPtr data, double ms) {
    nav_->push(view, std::move(data), 0);
    loop_.advance(ms);
    if (!nav_->inTransition() && nav_->pointerHeldUntil() > loop_.now())
      loop_.advance(nav_->pointerHeldUntil() - loop_.now());
  }

  // Lets `ms` of virtual time pass in steps of `step`; after each, a frame drawn only where the screen
  // changed (as the desktop draws) must hold the same pixels as a whole frame. Returns the frames that
  // changed anything.
  int expectChangedFramesMatchWholeFrames(double ms, double step) {
    if (!changed_) {
      changed_ = platform::StageRenderer::createSoftware(1920, 1080);
      whole_ = platform::StageRenderer::createSoftware(1920, 1080);
      changed_->renderChanges(*stage_);
    }
    int drawn = 0;
    for (double t = 0; t < ms; t += step) {
      loop_.advance(step);
      if (!changed_->renderChanges(*stage_)) continue;
      ++drawn;
      whole_->render(*stage_);
      std::vector<uint32_t> a = changed_->pixels(), b = whole_->pixels();
      std::size_t differing = 0;
      for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
      EXPECT_EQ(differing, 0u) << "at " << clock_.now() << " ms";
    }
    return drawn;
  }

  platform::VirtualClock clock_;
  platform::Loop loop_{clock_};
  std::shared_ptr<platform::Stage> stage_ = std::make_shared<platform::Stage>(1920, 1080);
  platform::PointerInput input_{*stage_};
  platform::ViewRegistry registry_;
  std::shared_ptr<platform::Navigator> nav_ = std::make_shared<platform::Navigator>(registry_);

 private:
  std::vector<std::string> standIns_;
  std::unique_ptr<platform::StageRenderer> changed_, whole_;
};

}  // namespace moa::test
