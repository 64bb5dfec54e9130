// The device back key: only the active view gets it, once; nothing between views; never a way out.
#include <gtest/gtest.h>

#include "NavTestSupport.h"

namespace navtest {
namespace {

using Calls = std::vector<std::string>;

TEST_F(NavFixture, BackKeyReachesOnlyTheActiveViewExactlyOnce) {
  reg("A");
  reg("B");
  settle("A");
  settle("B", 500);
  // The two settles filled the log with life-cycle entries; emptying it lets the later comparison
  // see the back key alone.
  takeCalls();
  int laterListener = 0;
  // This listener joins the stage after the navigator, which the fixture added in its constructor,
  // so a count of 0 shows that the navigator ended the dispatch before its turn came.
  auto later = stage->on(events::kKeyDown, [&](Event&) { ++laterListener; });
  EXPECT_FALSE(pointer.keyDown(kKeyBack)) << "the default action (leaving the application) is prevented";
  EXPECT_EQ(takeCalls(), (Calls{"B back"}));
  EXPECT_EQ(laterListener, 0) << "a key a view took goes no further";
}

TEST_F(NavFixture, BackKeyBetweenDeactivationAndActivationDoesNothing) {
  reg("A");
  reg("B");
  // Before the first view is active.
  nav->push("A", nullptr, 500);
  // The turn starts A's 500 ms transition, so A exists but is not active, and a direct backKey()
  // has no view to tell either.
  loop.runTurn();
  EXPECT_FALSE(pointer.keyDown(kKeyBack));
  EXPECT_FALSE(nav->backKey());
  loop.advance(500);
  takeCalls();
  // During a push's transition.
  nav->push("B", nullptr, 500);
  loop.runTurn();
  takeCalls();
  // The steps add up to 0 + 1 + 250 + 248 = 499 ms, so the last key falls 1 ms before the
  // transition ends; the advance(1) after the loop completes it.
  for (double t : {0.0, 1.0, 250.0, 248.0}) {
    loop.advance(t);
    EXPECT_FALSE(pointer.keyDown(kKeyBack)) << "the application stays open";
  }
  EXPECT_TRUE(calls.empty());
  loop.advance(1);
  EXPECT_EQ(takeCalls(), (Calls{"A remove", "B activate"}));
  EXPECT_FALSE(pointer.keyDown(kKeyBack));
  EXPECT_EQ(takeCalls(), (Calls{"B back"}));
}

TEST_F(NavFixture, OtherKeysPassUntouched) {
  reg("A");
  settle("A");
  takeCalls();
  int seen = 0;
  auto later = stage->on(events::kKeyDown, [&](Event&) { ++seen; });
  for (int key : {kKeyEnter, kKeyEscape, kKeyMenu, kKeyArrowLeft}) {
    EXPECT_TRUE(pointer.keyDown(key)) << key;
  }
  EXPECT_EQ(seen, 4);
  EXPECT_TRUE(calls.empty());
}

TEST_F(NavFixture, BackKeyThatPushesLeavesTheNextKeyToNobodyUntilTheNextActivation) {
  reg("Home", {{"back", [](ProbeView& v) { v.navigator()->push("Popup", nullptr, 0); }}});
  reg("Popup", {{"back", [](ProbeView& v) { v.navigator()->push("Home", nullptr, 500); }}});
  settle("Home");
  takeCalls();
  // Two back keys in one turn: the first is the home's; its push has not run yet, so the second is the
  // home's too, and the push runs twice in order.
  pointer.keyDown(kKeyBack);
  pointer.keyDown(kKeyBack);
  // Both queued pushes last 0 ms and so finish in this one turn; the second replaces the first
  // Popup with a new one.
  loop.runTurn();
  EXPECT_EQ(takeCalls(), (Calls{"Home back", "Home back",                                         //
                                "Home deactivate", "Popup init", "Popup created", "Home remove",  //
                                "Popup activate", "Popup deactivate", "Popup init", "Popup created",
                                "Popup remove", "Popup activate"}));
  pointer.keyDown(kKeyBack);
  loop.runTurn();
  EXPECT_EQ(takeCalls(), (Calls{"Popup back", "Popup deactivate", "Home init", "Home created"}));
  // Popup is already deactivated and Home has 500 ms to go, so this key finds no active view.
  pointer.keyDown(kKeyBack);
  EXPECT_TRUE(calls.empty());
  loop.advance(500);
  EXPECT_EQ(takeCalls(), (Calls{"Popup remove", "Home activate"}));
}

TEST_F(NavFixture, NavigatorOffTheStageTakesNoStageKeysButStillAnswersBackKey) {
  reg("A");
  settle("A");
  takeCalls();
  stage->removeChild(nav.get());
  EXPECT_FALSE(stage->hasEventListener(events::kKeyDown));
  EXPECT_TRUE(pointer.keyDown(kKeyBack)) << "no navigator on the stage: the host decides";
  EXPECT_TRUE(calls.empty());
  // The fixture still owns the navigator, so A stays active and a direct call reaches it without
  // the stage.
  EXPECT_TRUE(nav->backKey());
  EXPECT_EQ(takeCalls(), (Calls{"A back"}));
  stage->addChild(nav);
  EXPECT_FALSE(pointer.keyDown(kKeyBack));
  // A single entry shows that coming back to the stage did not leave two key listeners.
  EXPECT_EQ(takeCalls(), (Calls{"A back"}));
}

}  // namespace
}  // namespace navtest
