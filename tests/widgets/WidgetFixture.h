// A stage with a real pointer, the virtual clock, the headless sound output and the build's asset tree.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AG/cWidget.h"
#include "RSC/cBitmap.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundData.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"

namespace moa::test {

// What a handler was called with.
struct Call {
  unsigned key;
  std::string name;
  cItemData data;
  platform::EventDispatcher* target;
};

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(platform::sound::initialise(platform::sound::Backend::Headless),
              platform::sound::Backend::Headless);
    platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(MOA_BINARY_DIR "/assets"));
    cBitmap::forget();
    stage->addChild(layer);
  }
  void TearDown() override {
    platform::Mixer::stopAll();
    platform::sound::shutdown();
    cBitmap::forget();
    platform::AssetFiles::setCurrent(nullptr);
  }

  // A handler that records its calls.
  cHandler recorder() {
    return [this](platform::Event& e, unsigned key, const std::string& name, const cItemData& data) {
      calls.push_back(Call{key, name, data, e.target()});
    };
  }
  void tap(double x, double y) {
    input.press(x, y);
    input.release(x, y);
  }

  platform::VirtualClock clock;
  platform::Loop loop{clock};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(1920, 1080);
  platform::PointerInput input{*stage};
  std::shared_ptr<platform::Container> layer = std::make_shared<platform::Container>();
  // The click: a short sound, so that a press is heard for 100 ms.
  cSound click = std::make_shared<platform::Sound>(platform::SoundData::tone(100));
  std::vector<Call> calls;
};

}  // namespace moa::test
