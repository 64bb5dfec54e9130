// The activities' shared habits that their screens lean on without showing it.
#include <gtest/gtest.h>

#include <memory>

#include "content/activities/frame/ClipHabits.h"
#include "platform/display/Container.h"
#include "platform/input/PointerEvent.h"

namespace {

using moa::activities::habits::listenClick;

// A button's click listener is one at a time: listening again replaces it, listening off removes it,
// so that a screen that rewires its buttons on every start never reacts twice, nor after it stopped.
TEST(ClipHabitsTest, ListeningForClicksKeepsOneListenerAndOffRemovesIt) {
  auto button = std::make_shared<platform::Container>();
  platform::ListenerHandle handle;
  int calls = 0;
  auto click = [&] {
    platform::Event e(platform::events::kClick);
    button->dispatchEvent(e);
  };
  listenClick(button, handle, true, [&] { ++calls; });
  click();
  EXPECT_EQ(calls, 1);
  listenClick(button, handle, true, [&] { ++calls; });
  click();
  EXPECT_EQ(calls, 2) << "a second listen replaces the first";
  listenClick(button, handle, false, [&] { ++calls; });
  click();
  EXPECT_EQ(calls, 2) << "off hears nothing";
  EXPECT_FALSE(handle);
  listenClick(nullptr, handle, true, [&] { ++calls; });
  EXPECT_FALSE(handle) << "no button, no listener";
}

}  // namespace
