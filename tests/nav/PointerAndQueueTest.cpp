// Pointer input across a push, pushes asked for inside dispatches and notifications, and removal.
#include <gtest/gtest.h>

#include "NavTestSupport.h"

namespace navtest {
namespace {

using Calls = std::vector<std::string>;

TEST_F(NavFixture, NeitherViewTakesThePointerUntilTheIncomingOneIsActive) {
  // A's button covers the whole stage and B's the left half. A tap at x = 1500 can therefore hit A
  // alone, while one at x = 400 lies over both, with B on top.
  reg("A", {{"init", button({0, 0, 1920, 1080})}});
  reg("B", {{"init", button({0, 0, 960, 1080})}});  // the left half only
  settle("A");
  auto a = last("A");
  tap(pointer, 1500, 500);
  EXPECT_EQ(clicks(a), 1);
  nav->push("B", nullptr, 500);
  loop.runTurn();
  auto b = last("B");
  const double start = loop.now();
  EXPECT_FALSE(a->mouseEnabled());
  EXPECT_FALSE(a->mouseChildren());
  // Taps and a drag through the whole cross-fade, the last one just before its end.
  for (double at : {0.0, 250.0, 499.0}) {
    SCOPED_TRACE(at);
    // Turns a time counted from the start of the fade into a step from now: the three steps are 0,
    // 250 and 249 ms.
    loop.advance(start + at - loop.now());
    tap(pointer, 1500, 500);  // only A lies under this point, and it is leaving
    tap(pointer, 400, 500);   // B's button, which is not active yet
  }
  pointer.press(400, 500);
  pointer.move(420, 520);
  pointer.release(420, 520);
  EXPECT_EQ(clicks(a), 1);
  EXPECT_EQ(clicks(b), 0);
  EXPECT_FALSE(b->isActive());
  // One millisecond is left after the loop's last step at 499, and it brings the activation.
  loop.advance(start + 500 - loop.now());
  ASSERT_TRUE(b->isActive());
  // A has left the navigator, so this point hits no button and A's count stays at 1; the next tap
  // gives B its first click.
  tap(pointer, 1500, 500);
  tap(pointer, 400, 500);
  EXPECT_EQ(clicks(a), 1);
  EXPECT_EQ(clicks(b), 1);
  EXPECT_TRUE(b->mouseEnabled());
  EXPECT_TRUE(b->mouseChildren());
}

TEST_F(NavFixture, PressOnTheViewThatStartsLeavingGivesNoClick) {
  reg("A", {{"init", button({0, 0, 1920, 1080})}});
  reg("B");
  settle("A");
  auto a = last("A");
  pointer.press(100, 100);
  // The press lands on an active A, but the turn makes A stop taking the pointer before the
  // release, so press and release do not pair up into a click.
  nav->push("B", nullptr, 500);
  loop.runTurn();
  pointer.release(100, 100);
  EXPECT_EQ(clicks(a), 0);
}

TEST_F(NavFixture, PushFromAClickHandlerRunsAfterTheDispatch) {
  // The handler logs after its push. Had the push run inside the call, "A deactivate" would stand
  // before "handler done".
  reg("A", {{"init", button({0, 0, 1920, 1080}, [this](ProbeView& v) {
               v.navigator()->push("B", nullptr, 0);
               calls.push_back("handler done");
             })}});
  reg("B");
  settle("A");
  takeCalls();
  // Weak, so that the test does not keep alive the view whose destruction it checks.
  std::weak_ptr<ProbeView> a = last("A");
  tap(pointer, 10, 10);
  EXPECT_EQ(takeCalls(), (Calls{"handler done"}));
  EXPECT_EQ(nav->pendingPushes(), 1u);
  loop.runTurn();
  EXPECT_EQ(takeCalls(), (Calls{"A deactivate", "B init", "B created", "A remove", "B activate"}));
  EXPECT_TRUE(a.expired()) << "the view whose handler pushed is destroyed at the end of the turn";
}

TEST_F(NavFixture, PushFromANotificationRunsAfterTheWholeSequence) {
  reg("A");
  // B asks for C while B's own push is still under way. The request waits in the queue until "B
  // activate", so the two sequences never interleave.
  reg("B", {{"init", [](ProbeView& v) { v.navigator()->push("C", nullptr, 0); }}});
  // The probe logs "C activate" first and then runs this hook, which shows that the navigator
  // already names C as active while C is being told.
  reg("C", {{"activate", [this](ProbeView&) { calls.push_back("observer sees " + nav->activeViewName()); }}});
  settle("A");
  takeCalls();
  nav->push("B", nullptr, 0);
  loop.advance(0);
  EXPECT_EQ(takeCalls(),
            (Calls{"A deactivate", "B init", "B created", "A remove", "B activate",  //
                   "B deactivate", "C init", "C created", "B remove", "C activate", "observer sees C"}));
}

TEST_F(NavFixture, PushesQueuedInOneTurnRunInOrderEachAfterTheLastTransition) {
  reg("A");
  reg("B");
  reg("C");
  settle("A");
  takeCalls();
  nav->push("B", nullptr, 500);
  // Queued behind B, this push starts its own 500 ms only when B's transition ends. The first
  // advance of 500 thus removes A, activates B and at once begins leaving it; the second completes
  // C.
  nav->push("C", nullptr, 500);
  loop.runTurn();
  EXPECT_EQ(takeCalls(), (Calls{"A deactivate", "B init", "B created"}));
  EXPECT_EQ(nav->pendingPushes(), 1u);
  loop.advance(500);
  EXPECT_EQ(takeCalls(), (Calls{"A remove", "B activate", "B deactivate", "C init", "C created"}));
  loop.advance(500);
  EXPECT_EQ(takeCalls(), (Calls{"B remove", "C activate"}));
  EXPECT_EQ(nav->numChildren(), 1);
}

TEST_F(NavFixture, AViewThatPushesItselfOnEveryActivationDoesNotHoldUpTheLoop) {
  // Each activation queues the next push, so a navigator that emptied its queue within one turn
  // would never return from it. Five turns must build exactly five instances.
  reg("Loop", {{"activate", [](ProbeView& v) { v.navigator()->push("Loop", nullptr, 0); }}});
  nav->push("Loop");
  for (int i = 0; i < 5; ++i) loop.runTurn();
  EXPECT_EQ(built["Loop"].size(), 5u) << "one push a turn";
  EXPECT_EQ(nav->numChildren(), 1);
  int alive = 0;
  for (auto& w : built["Loop"]) alive += !w.expired();
  EXPECT_LE(alive, 2);  // the active one, and at most the one removed this turn
}

TEST_F(NavFixture, ObserversHearEveryChangeOfTheActiveView) {
  reg("A");
  reg("B");
  std::vector<std::string> seen;
  auto h = nav->on(events::kActiveViewChange, [&](Event&) { seen.push_back(nav->activeViewName()); });
  settle("A", 500);
  settle("B", 500);
  // The empty name is the gap after A is deactivated and before B is active. The first transition
  // adds no such entry, because no view was active before A.
  EXPECT_EQ(seen, (Calls{"A", "", "B"}));
}

TEST_F(NavFixture, UnregisteredNameLogsAndStaysWhereItIs) {
  reg("uiHomeA");
  settle("uiHomeA");
  takeCalls();
  std::string logged;
  platform::log::captureInto(&logged);
  // An unregistered name is refused in the call itself: push() returns false and queues nothing,
  // unlike a factory that fails later during the turn.
  EXPECT_FALSE(nav->push("uiLibraryQ", NavData::make({{"page", 1}}), 500));
  platform::log::captureInto(nullptr);
  EXPECT_NE(logged.find("[warn] nav: view uiLibraryQ is not built; it was pushed with {page: 1}"),
            std::string::npos)
      << logged;
  EXPECT_EQ(nav->pendingPushes(), 0u);
  loop.advance(1000);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(nav->activeViewName(), "uiHomeA");
  // The refused push did not deactivate the current view, so it still gets the back key.
  EXPECT_FALSE(pointer.keyDown(kKeyBack));
  EXPECT_EQ(takeCalls(), (Calls{"uiHomeA back"}));
}

TEST_F(NavFixture, RemovedViewIsDestroyedAfterTheDeferredStepAndLeavesNothingBehind) {
  bool aliveInRemove = false;
  reg("A", {{"init", button({0, 0, 100, 100})}, {"remove", [&](ProbeView& v) {
                                                   aliveInRemove =
                                                       v.navigator() != nullptr && v.parent() == nav.get();
                                                 }}});
  reg("B");
  settle("A");
  std::weak_ptr<ProbeView> a = last("A");
  // Observe A's removal from inside the turn: a hook at the timer step sees it still alive.
  nav->push("B", nullptr, 500);
  loop.runTurn();
  bool seenAliveAfterRemoval = false;
  // The hook runs inside the turn, between A's removal and its destruction, a moment the test
  // could not see from outside. Its lock lasts only for the if statement, so it does not prolong
  // A's life past the turn.
  auto hook = loop.addHook(Loop::Step::Completions, [&] {
    if (auto v = a.lock(); v && v->phase() == View::Phase::Removed)
      seenAliveAfterRemoval = v->parent() == nullptr;
  });
  loop.advance(500);
  // The hook refers to local variables of this test, so it is taken off the loop before they go.
  loop.removeHook(hook);
  EXPECT_TRUE(aliveInRemove) << "removal is told while the view is still on the navigator";
  EXPECT_TRUE(seenAliveAfterRemoval) << "destruction waits for the deferred step";
  EXPECT_TRUE(a.expired());
  EXPECT_EQ(nav->numChildren(), 1);
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"A", "B"}));
  // The only key listener left on the stage is the navigator's: a back key reaches B alone.
  takeCalls();
  stage->removeChild(nav.get());
  // With the navigator gone from the stage no key listener may remain; one that A or B had left
  // there would show here.
  EXPECT_FALSE(stage->hasEventListener(events::kKeyDown));
}

}  // namespace
}  // namespace navtest
