// Keys reach the stage; preventing the default tells the host not to perform its own action.
#include "InputFixture.h"

namespace input_test {
namespace {

using Keys = InputFixture;

// The counter on the child shows that a key is not offered to the display tree below the stage.
TEST_F(Keys, KeyDownReachesTheStageOnly) {
  auto child = box(*stage, "child", 0, 0, 100, 100);
  int childCalls = 0;
  child->on(events::kKeyDown, [&](Event&) { ++childCalls; });
  std::vector<int> codes;
  stage->on(events::kKeyDown, [&](Event& e) {
    // The cast is unchecked and relies on this event type being sent as a KeyEvent.
    auto& k = static_cast<KeyEvent&>(e);
    EXPECT_EQ(e.target(), stage.get());
    EXPECT_FALSE(e.bubbles());
    EXPECT_TRUE(e.cancelable());
    codes.push_back(k.keyCode());
  });
  // True tells the host to carry on with its own action, as no listener prevented it.
  EXPECT_TRUE(input->keyDown(kKeyBack));
  EXPECT_TRUE(input->keyDown(kKeyEnter));
  EXPECT_EQ(codes, (std::vector<int>{kKeyBack, kKeyEnter}));
  EXPECT_EQ(childCalls, 0);
}

struct KeyCase {
  const char* name;
  bool prevent;
  bool stopImmediate;
  bool expectDefault;
  bool expectSecondCalled;
};

TEST_F(Keys, PreventDefaultAndStopImmediatePropagation) {
  // The two flags are independent: stopping hides the event from the second listener but leaves
  // the result true, while preventing makes it false and still lets the second one run.
  const KeyCase cases[] = {
      {"nothing", false, false, true, true},
      {"prevented", true, false, false, true},
      {"stopped", false, true, true, false},
      {"prevented and stopped", true, true, false, false},
  };
  for (const auto& c : cases) {
    // The previous row's listeners hold references to its `c` and `secondCalled`, which have
    // ended, so they must be gone before the next key.
    stage->removeAllListeners();
    bool secondCalled = false;
    stage->on(events::kKeyDown, [&](Event& e) {
      if (c.prevent) e.preventDefault();
      if (c.stopImmediate) e.stopImmediatePropagation();
    });
    stage->on(events::kKeyDown, [&](Event&) { secondCalled = true; });
    EXPECT_EQ(input->keyDown(kKeyBack), c.expectDefault) << c.name;
    EXPECT_EQ(secondCalled, c.expectSecondCalled) << c.name;
  }
}

TEST_F(Keys, ThrowingKeyListenerDoesNotPreventTheDefault) {
  // The exception must not leave keyDown, and it counts as "not prevented".
  stage->on(events::kKeyDown, [](Event&) { throw std::runtime_error("broken key handler"); });
  EXPECT_TRUE(input->keyDown(kKeyEscape));
}

}  // namespace
}  // namespace input_test
