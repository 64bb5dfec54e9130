// Scopes: closing stops every timer, tick and call-later they own, children close with their parent.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/time/Scope.h"
#include "tests/time/TimeFixture.h"

using namespace platform;
using timetest::Events;

namespace {

class ScopeTest : public timetest::LoopTest {
 protected:
  // Starts in `s` a repeating timer, a tick, an after and a call-later, all noting when they run.
  void fill(Scope& s, const std::string& name) {
    auto t = s.timer(100, 0);
    t->on(events::kTimer, [this, name](Event&) { note(name + " timer"); });
    t->start();
    s.onFrame([this, name] { ++ticks[name]; });
    s.after(250, [this, name] { note(name + " after"); });
    s.callLater([this, name] { note(name + " later"); });
  }
  std::map<std::string, int> ticks;
};

TEST_F(ScopeTest, ClosingStopsEverythingItOwnsAndNothingFiresAfterwards) {
  Scope scope;
  fill(scope, "s");
  at(200);
  EXPECT_EQ(events, (Events{"s later@0", "s timer@100", "s timer@200"}));
  int ticksAtClose = ticks["s"];
  EXPECT_GT(ticksAtClose, 0);
  scope.close();
  EXPECT_TRUE(scope.closed());
  at(2000);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(ticks["s"], ticksAtClose);
  scope.close();  // twice: nothing
}

TEST_F(ScopeTest, ClosedScopeStartsNothingNewAndItsTimersStayClosed) {
  Scope scope;
  auto kept = scope.timer(100, 0);
  kept->on(events::kTimer, [&](Event&) { note("kept"); });
  FrameTick* tick = scope.onFrame([&] { ++ticks["kept"]; }).get();
  scope.close();
  kept->start();  // a late callback trying to restart what the scope closed
  tick->start();
  fill(scope, "s");
  at(1000);
  EXPECT_EQ(events, (Events{}));
  EXPECT_EQ(ticks["s"], 0);
  EXPECT_EQ(ticks["kept"], 0);
}

TEST_F(ScopeTest, ChildScopeClosesWithItsParentAndMayCloseAlone) {
  auto parent = std::make_unique<Scope>();
  Scope child(*parent);
  Scope alone(*parent);
  fill(*parent, "p");
  fill(child, "c");
  fill(alone, "a");
  at(150);
  alone.close();
  EXPECT_FALSE(parent->closed());
  at(200);
  parent->close();
  EXPECT_TRUE(child.closed());
  at(2000);
  EXPECT_EQ(events, (Events{"p later@0", "c later@0", "a later@0", "p timer@100", "c timer@100",
                            "a timer@100", "p timer@200", "c timer@200"}));
  parent.reset();
}

TEST_F(ScopeTest, ChildDestroyedBeforeItsParentLeavesTheParentSafe) {
  Scope parent;
  {
    Scope child(parent);
    fill(child, "c");
  }
  at(1000);
  EXPECT_EQ(events, (Events{}));  // destroying a scope closes it, before its call-later ran
  parent.close();
}

TEST_F(ScopeTest, DestroyingAScopeClosesIt) {
  auto scope = std::make_unique<Scope>();
  fill(*scope, "s");
  at(100);
  scope.reset();
  at(1000);
  EXPECT_EQ(events, (Events{"s later@0", "s timer@100"}));
}

TEST_F(ScopeTest, ScopeClosedFromInsideItsOwnTimerStopsAtOnce) {
  auto scope = std::make_unique<Scope>();
  auto t = scope->timer(100, 0);
  t->on(events::kTimer, [&](Event&) {
    note("first");
    scope.reset();  // a module unloading itself from its own handler
  });
  t->on(events::kTimer, [&](Event&) { note("second listener"); });
  auto other = scope->timer(100, 0);
  other->on(events::kTimer, [&](Event&) { note("other"); });
  t->start();
  other->start();
  t.reset();
  other.reset();
  at(1000);
  // The same dispatch still reaches the second listener (its list was taken at the start); the other
  // timer, due at the same time, never fires.
  EXPECT_EQ(events, (Events{"first@100", "second listener@100"}));
}

TEST_F(ScopeTest, AfterFiresOnceAndCallLaterOnce) {
  Scope scope;
  int afters = 0, laters = 0;
  scope.after(300, [&] { ++afters; });
  scope.callLater([&] { ++laters; });
  at(5000);
  EXPECT_EQ(afters, 1);
  EXPECT_EQ(laters, 1);
}

}  // namespace
