// Dispatch rules: bubbling, listener identity, stopping, default prevention, changes during dispatch.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/event/EventDispatcher.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

const char* kPing = "ping";

// root > mid > leaf, each named; `log` collects "<listener>:<currentTarget>/<target>" lines.
struct Tree : ::testing::Test {
  ContainerPtr root = std::make_shared<Container>();
  ContainerPtr mid = std::make_shared<Container>();
  std::shared_ptr<Shape> leaf = std::make_shared<Shape>();
  std::vector<std::string> log;

  void SetUp() override {
    root->setName("root");
    mid->setName("mid");
    leaf->setName("leaf");
    root->addChild(mid);
    mid->addChild(leaf);
  }

  // Gives a question mark for null and for dispatchers that are not display objects.
  static std::string nameOf(EventDispatcher* d) {
    auto* obj = dynamic_cast<DisplayObject*>(d);
    return obj ? obj->name() : "?";
  }

  // A listener that logs itself under `tag` and then runs `then`.
  ListenerHandle listen(DisplayObject& on, const std::string& tag, std::function<void(Event&)> then = {}) {
    // The line is logged before the extra action runs, so a listener that throws, stops the event
    // or removes its node still shows up in the log.
    return on.on(kPing, [this, tag, then](Event& e) {
      log.push_back(tag + ":" + nameOf(e.currentTarget()) + "/" + nameOf(e.target()));
      if (then) then(e);
    });
  }

  // Any name other than root or mid yields the leaf.
  DisplayObject& byName(const std::string& n) {
    if (n == "root") return *root;
    if (n == "mid") return *mid;
    return *leaf;
  }
};

using Lines = std::vector<std::string>;

struct BubbleCase {
  const char* at;
  bool bubbles;
  Lines expected;
};

// The same listeners serve all four cases. Dispatched at mid, the event never goes down to the
// leaf: the log reads mid, then root, with mid as the target in both lines.
TEST_F(Tree, BubblingVisitsTargetThenEachAncestorInOrder) {
  const BubbleCase cases[] = {
      {"leaf", true, {"leaf:leaf/leaf", "mid:mid/leaf", "root:root/leaf"}},
      {"leaf", false, {"leaf:leaf/leaf"}},
      {"mid", true, {"mid:mid/mid", "root:root/mid"}},
      {"root", true, {"root:root/root"}},
  };
  listen(*leaf, "leaf");
  listen(*mid, "mid");
  listen(*root, "root");
  for (const auto& c : cases) {
    log.clear();
    Event e(kPing, c.bubbles);
    byName(c.at).dispatchEvent(e);
    EXPECT_EQ(log, c.expected) << "dispatched at " << c.at << " bubbles " << c.bubbles;
    // Outside the dispatch there is no current target.
    EXPECT_EQ(e.currentTarget(), nullptr);
    EXPECT_EQ(e.phase(), Event::Phase::None);
  }
}

TEST_F(Tree, PhaseIsAtTargetFirstThenBubbling) {
  std::vector<Event::Phase> phases;
  // The casts give the list one element type; a Shape pointer and Container pointers would not
  // deduce to a common one.
  for (auto* d : {static_cast<DisplayObject*>(leaf.get()), static_cast<DisplayObject*>(mid.get()),
                  static_cast<DisplayObject*>(root.get())}) {
    d->on(kPing, [&](Event& e) { phases.push_back(e.phase()); });
  }
  Event e(kPing, true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(phases, (std::vector<Event::Phase>{Event::Phase::AtTarget, Event::Phase::Bubbling,
                                               Event::Phase::Bubbling}));
}

TEST_F(Tree, SameHandleTwiceIsOneListener) {
  int calls = 0;
  auto h = makeListener([&](Event&) { ++calls; });
  leaf->addEventListener(kPing, h);
  leaf->addEventListener(kPing, h);
  // Asking for a weak registration of a handle that is already present adds no second call either.
  leaf->addEventListener(kPing, h, /*weak=*/true);
  Event e(kPing);
  leaf->dispatchEvent(e);
  EXPECT_EQ(calls, 1);
  // One removal takes it away entirely.
  leaf->removeEventListener(kPing, h);
  EXPECT_FALSE(leaf->hasEventListener(kPing));
  // The same Event object is dispatched a second time; the count stays at 1 because the listener
  // is gone.
  leaf->dispatchEvent(e);
  EXPECT_EQ(calls, 1);
  // The same handle on another type, or on another object, is a separate registration.
  leaf->addEventListener(kPing, h);
  leaf->addEventListener("pong", h);
  mid->addEventListener(kPing, h);
  // The count goes from 1 to 3: one call at the leaf and one at mid as the event bubbles. The pong
  // registration stays silent.
  Event b(kPing, true);
  leaf->dispatchEvent(b);
  EXPECT_EQ(calls, 3);
}

TEST_F(Tree, RemovingAnAbsentListenerDoesNothing) {
  int calls = 0;
  auto kept = leaf->on(kPing, [&](Event&) { ++calls; });
  auto never = makeListener([](Event&) {});
  // Removal needs the type, the handle and the object to match. Each of these four calls misses in
  // one respect, and the kept listener must survive them all.
  leaf->removeEventListener(kPing, never);    // never added
  leaf->removeEventListener("other", kept);   // added under another type
  leaf->removeEventListener(kPing, nullptr);  // no handle
  mid->removeEventListener(kPing, kept);      // added on another object
  EXPECT_TRUE(leaf->hasEventListener(kPing));
  Event e(kPing);
  leaf->dispatchEvent(e);
  EXPECT_EQ(calls, 1);
}

struct StopCase {
  const char* name;
  const char* stopAt;  // the first listener of this node stops
  bool immediate;
  Lines expected;
};

// A plain stop lets the current node's remaining listeners run and only spares the ancestors.
// Stopping at mid therefore still logs mid2, while an immediate stop there ends the log at mid1.
TEST_F(Tree, StopPropagationFinishesTheNodeStopImmediateEndsAtOnce) {
  const StopCase cases[] = {
      {"propagation at leaf", "leaf", false, {"leaf1:leaf/leaf", "leaf2:leaf/leaf"}},
      {"immediate at leaf", "leaf", true, {"leaf1:leaf/leaf"}},
      {"propagation at mid",
       "mid",
       false,
       {"leaf1:leaf/leaf", "leaf2:leaf/leaf", "mid1:mid/leaf", "mid2:mid/leaf"}},
      {"immediate at mid", "mid", true, {"leaf1:leaf/leaf", "leaf2:leaf/leaf", "mid1:mid/leaf"}},
  };
  for (const auto& c : cases) {
    log.clear();
    for (auto* d : {static_cast<DisplayObject*>(leaf.get()), static_cast<DisplayObject*>(mid.get()),
                    static_cast<DisplayObject*>(root.get())}) {
      // The nodes are reused from case to case; without this, listeners of earlier cases would log
      // again and might stop the event at the wrong node.
      d->removeAllListeners();
      bool stopper = d->name() == c.stopAt;
      bool immediate = c.immediate;
      // Captured by value because the dispatch happens after this loop has ended and its locals
      // are gone.
      listen(*d, d->name() + "1", [stopper, immediate](Event& e) {
        if (!stopper) return;
        if (immediate) {
          e.stopImmediatePropagation();
        } else {
          e.stopPropagation();
        }
      });
      listen(*d, d->name() + "2");
    }
    Event e(kPing, true);
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, c.expected) << c.name;
    // Both flags remain readable after the dispatch, and an immediate stop counts as a propagation
    // stop as well.
    EXPECT_TRUE(e.isPropagationStopped()) << c.name;
    EXPECT_EQ(e.isImmediatePropagationStopped(), c.immediate) << c.name;
  }
}

// The listener sits on mid while the event is dispatched at the leaf, so an ancestor's veto must
// reach the caller. dispatchEvent returns false exactly when the default was prevented; on an
// event that is not cancelable, preventDefault has no effect and the result stays true.
TEST_F(Tree, PreventDefaultOnlyOnCancelableEvents) {
  struct Case {
    bool cancelable, prevent, expectPrevented;
  };
  const Case cases[] = {
      {true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
  for (const auto& c : cases) {
    // Otherwise the preventing listener of the first case would still act in the third, where
    // nothing should prevent the default.
    mid->removeAllListeners();
    bool prevent = c.prevent;
    mid->on(kPing, [prevent](Event& e) {
      if (prevent) e.preventDefault();
    });
    Event e(kPing, true, c.cancelable);
    bool result = leaf->dispatchEvent(e);
    EXPECT_EQ(e.isDefaultPrevented(), c.expectPrevented) << "cancelable " << c.cancelable;
    EXPECT_EQ(result, !c.expectPrevented) << "cancelable " << c.cancelable;
  }
}

TEST_F(Tree, ListenerRemovedDuringDispatchIsNotCalled) {
  // Both handles are filled in after the first listener is registered. It captures them by
  // reference, so it sees their final values when the event arrives.
  ListenerHandle later, onAncestor;
  listen(*leaf, "first", [&](Event&) {
    leaf->removeEventListener(kPing, later);
    root->removeEventListener(kPing, onAncestor);
  });
  later = listen(*leaf, "later");
  listen(*mid, "mid");
  onAncestor = listen(*root, "rootRemoved");
  listen(*root, "rootKept");
  Event e(kPing, true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(log, (Lines{"first:leaf/leaf", "mid:mid/leaf", "rootKept:root/leaf"}));
}

TEST_F(Tree, ListenerAddedDuringDispatchWaitsForTheNextOnItsNode) {
  bool added = false;
  listen(*leaf, "adder", [&](Event&) {
    // Without this guard the second dispatch would add another newRoot, which would be called in
    // that same dispatch and log an extra line.
    if (added) return;
    added = true;
    listen(*leaf, "newLeaf");
    // An ancestor's listeners are looked up when the event reaches it: this one is called now.
    listen(*root, "newRoot");
  });
  Event e(kPing, true);
  leaf->dispatchEvent(e);
  EXPECT_EQ(log, (Lines{"adder:leaf/leaf", "newRoot:root/leaf"}));
  log.clear();
  Event again(kPing, true);
  leaf->dispatchEvent(again);
  EXPECT_EQ(log, (Lines{"adder:leaf/leaf", "newLeaf:leaf/leaf", "newRoot:root/leaf"}));
}

TEST_F(Tree, SubtreeRemovedAndReleasedDuringItsOwnDispatchIsSafe) {
  // Only the tree owns mid and leaf; the leaf's first listener detaches mid, dropping its last reference.
  std::weak_ptr<Container> midWeak = mid;
  std::weak_ptr<Shape> leafWeak = leaf;
  // The temporary from lock() ends with this statement, so it does not keep mid alive for the rest
  // of the dispatch.
  listen(*leaf, "leaf1", [&](Event&) { root->removeChild(midWeak.lock().get()); });
  listen(*leaf, "leaf2", [&](Event& e) {
    // Still alive while the dispatch runs, and reads of the event stay valid.
    EXPECT_EQ(nameOf(e.target()), "leaf");
  });
  listen(*mid, "mid");
  listen(*root, "root");
  // A raw pointer starts the dispatch, since a shared one held by the test would keep the leaf
  // alive and hide whether the dispatcher holds its own references. Listeners are registered
  // before the resets, while the fixture's pointers are still set.
  Shape* leafRaw = leaf.get();
  mid.reset();
  leaf.reset();
  Event e(kPing, true);
  leafRaw->dispatchEvent(e);
  // The path was taken at the start: mid and root are reached though mid was detached.
  EXPECT_EQ(log, (Lines{"leaf1:leaf/leaf", "leaf2:leaf/leaf", "mid:mid/leaf", "root:root/leaf"}));
  // Both nodes are gone although the Event is still in scope: the references held for the path end
  // with the dispatch, and the event does not own its target.
  EXPECT_TRUE(midWeak.expired());
  EXPECT_TRUE(leafWeak.expired());
  EXPECT_EQ(root->numChildren(), 0);
}

TEST_F(Tree, ListenerDestroyingItsOwnNodeFinishesTheNode) {
  std::weak_ptr<Shape> leafWeak = leaf;
  listen(*leaf, "remover", [&](Event&) {
    // This drops the tree's reference to the leaf and the next line drops the fixture's.
    mid->removeChildren();
    leaf.reset();
  });
  listen(*leaf, "second");
  Event e(kPing, true);
  // The temporary shared pointer from lock() lives until the whole call has returned. It is what
  // still owns the leaf while the second listener runs, and the leaf expires right after.
  leafWeak.lock()->dispatchEvent(e);
  EXPECT_EQ(log, (Lines{"remover:leaf/leaf", "second:leaf/leaf"}));
  EXPECT_TRUE(leafWeak.expired());
}

TEST_F(Tree, WeakListenerIsDroppedOnceItsOwnerLetsGo) {
  int calls = 0;
  auto owned = makeListener([&](Event&) { ++calls; });
  leaf->addEventListener(kPing, owned, /*weak=*/true);
  Event first(kPing);
  leaf->dispatchEvent(first);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(leaf->hasEventListener(kPing));
  owned.reset();
  // An expired weak listener no longer counts as registered, even though nobody removed it.
  EXPECT_FALSE(leaf->hasEventListener(kPing));
  Event second(kPing);
  leaf->dispatchEvent(second);
  EXPECT_EQ(calls, 1);

  // A strong registration keeps the listener though the caller dropped its handle.
  int strongCalls = 0;
  leaf->on(kPing, [&](Event&) { ++strongCalls; });
  Event third(kPing);
  leaf->dispatchEvent(third);
  EXPECT_EQ(strongCalls, 1);
}

TEST_F(Tree, WeakListenerReleasedDuringDispatchIsNotCalled) {
  // The releaser is registered first, so it runs before this one and drops the only lasting
  // handle. The dispatch must therefore check a weak listener when its turn comes, and not hold it
  // alive from the start.
  ListenerHandle weakOne = makeListener([&](Event&) { log.push_back("weak"); });
  listen(*leaf, "releaser", [&](Event&) { weakOne.reset(); });
  leaf->addEventListener(kPing, weakOne, /*weak=*/true);
  Event e(kPing);
  leaf->dispatchEvent(e);
  EXPECT_EQ(log, (Lines{"releaser:leaf/leaf"}));
}

TEST_F(Tree, ThrowingListenerIsLoggedAndDispatchGoesOn) {
  std::string captured;
  // Before a double colon only namespaces and types are looked up, so this names the platform's
  // log and not the fixture's vector of the same name.
  log::captureInto(&captured);
  listen(*leaf, "thrower", [](Event&) { throw std::runtime_error("broken handler"); });
  listen(*leaf, "next");
  listen(*root, "root");
  Event e(kPing, true);
  leaf->dispatchEvent(e);
  // Capturing ends here because the log was given the address of a local string.
  log::captureInto(nullptr);
  // An exception ends only the listener that threw it: the next one on the node runs, and the
  // event still bubbles to the root.
  EXPECT_EQ(log, (Lines{"thrower:leaf/leaf", "next:leaf/leaf", "root:root/leaf"}));
  EXPECT_NE(captured.find("broken handler"), std::string::npos);
}

TEST(EventDispatcherAlone, DispatcherNotOwnedBySharedPointerStillDispatches) {
  // An object on the stack has no shared pointer to itself, so dispatching must not depend on
  // obtaining one. Bubbling is requested, but with no parent the target is the only stop.
  EventDispatcher d;
  int calls = 0;
  d.on(kPing, [&](Event& e) {
    ++calls;
    EXPECT_EQ(e.target(), &d);
    EXPECT_EQ(e.currentTarget(), &d);
  });
  Event e(kPing, true);
  EXPECT_TRUE(d.dispatchEvent(e));
  EXPECT_EQ(calls, 1);
}

}  // namespace
