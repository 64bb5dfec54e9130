// The order of the views' notifications, and when activation comes, on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "NavTestSupport.h"
#include "platform/app/AppShell.h"

namespace navtest {
namespace {

using Calls = std::vector<std::string>;

// The parameter is the transition's length in milliseconds. Zero takes its own branch in the
// tests, because then a single turn holds the whole sequence and there is no moment in between to
// look at.
class TransitionOrder : public NavFixture, public ::testing::WithParamInterface<double> {};

TEST_P(TransitionOrder, OnePushActivatesWhenItsTransitionEnds) {
  const double ms = GetParam();
  reg("A");
  ASSERT_TRUE(nav->push("A", nullptr, ms));
  EXPECT_TRUE(calls.empty()) << "a push runs at the deferred step, not in the caller";
  loop.runTurn();
  if (ms > 0) {
    EXPECT_EQ(takeCalls(), (Calls{"A init", "A created"}));
    EXPECT_EQ(nav->activeView(), nullptr);
    // Stops half a millisecond short of the end, so activation that comes early would show. For
    // 120 the two steps are 119.5 and 0.5, which are exact in a double and land on 120 precisely.
    loop.advance(ms - 0.5);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(nav->activeView(), nullptr);
    loop.advance(0.5);
    EXPECT_EQ(takeCalls(), (Calls{"A activate"}));
  } else {
    EXPECT_EQ(takeCalls(), (Calls{"A init", "A created", "A activate"}));
  }
  EXPECT_EQ(nav->activeViewName(), "A");
  EXPECT_EQ(last("A")->phase(), View::Phase::Active);
  EXPECT_DOUBLE_EQ(last("A")->alpha(), 1.0);
}

TEST_P(TransitionOrder, SecondPushDeactivatesAtOnceAndRemovesAtTheEnd) {
  const double ms = GetParam();
  reg("A");
  reg("B");
  settle("A", ms);
  takeCalls();
  const double start = clock.now();
  ASSERT_TRUE(nav->push("B", nullptr, ms));
  loop.runTurn();
  if (ms > 0) {
    EXPECT_EQ(takeCalls(), (Calls{"A deactivate", "B init", "B created"}));
    EXPECT_EQ(nav->activeView(), nullptr);
    EXPECT_EQ(nav->numChildren(), 2) << "both are shown during the cross-fade";
    // Counts from the time of the push, not from now, so any time the turn itself used is taken
    // off. With ms 500 and a clock that has not moved since the push, this advances 499.5.
    loop.advance(start + ms - clock.now() - 0.5);
    EXPECT_TRUE(calls.empty());
    loop.advance(0.5);
    EXPECT_EQ(takeCalls(), (Calls{"A remove", "B activate"}));
  } else {
    EXPECT_EQ(takeCalls(), (Calls{"A deactivate", "B init", "B created", "A remove", "B activate"}));
  }
  EXPECT_EQ(nav->activeViewName(), "B");
  EXPECT_EQ(nav->numChildren(), 1);
  // The fixture keeps weak pointers only, so last() gives null as soon as nothing else owns the
  // view.
  EXPECT_EQ(last("A"), nullptr) << "the removed view is destroyed by the end of the turn";
}

INSTANTIATE_TEST_SUITE_P(Durations, TransitionOrder, ::testing::Values(0.0, 500.0, 120.0));

TEST_F(NavFixture, CrossFadeMovesBothAlphasLinearly) {
  reg("A");
  reg("B");
  settle("A");
  nav->push("B", nullptr, 500);
  loop.runTurn();
  // These strong pointers keep A alive past its removal, which lets the last line still read its
  // parent.
  auto a = last("A"), b = last("B");
  EXPECT_DOUBLE_EQ(b->alpha(), 0.0);
  EXPECT_DOUBLE_EQ(a->alpha(), 1.0);
  loop.advance(250);
  EXPECT_NEAR(b->alpha(), 0.5, 1e-9);
  EXPECT_NEAR(a->alpha(), 0.5, 1e-9);
  EXPECT_EQ(nav->getChildIndex(b.get()), 1) << "the incoming view is on top";
  loop.advance(250);
  EXPECT_DOUBLE_EQ(b->alpha(), 1.0);
  EXPECT_EQ(a->parent(), nullptr);
}

// A host sleeps until something is due: a cross-fade keeps frames coming until it ends, each one moving
// the alphas on, and then asks for none.
TEST_F(NavFixture, ACrossFadeKeepsFramesComingUntilItEnds) {
  reg("A");
  reg("B");
  settle("A");
  // Runs the loop idle first, so that an infinite nextDue() is the known starting state and the
  // frames seen later can come only from the fade.
  loop.advance(1000);
  EXPECT_EQ(loop.nextDue(), std::numeric_limits<double>::infinity());
  nav->push("B", nullptr, 500);
  loop.runTurn();
  auto b = last("B");
  const double start = loop.now();
  EXPECT_TRUE(loop.wantsFrames());
  std::vector<double> alphas;
  // The test plays the host here: it jumps the clock to each due time and runs one turn. An idle
  // loop reports infinity and ends the while; if frames never stopped, the 2000 ms bound would end
  // it and the checks below would fail.
  while (loop.nextDue() <= start + 2000) {
    ASSERT_LE(loop.nextDue() - loop.now(), loop.frameInterval() + 1e-9) << "a frame is due mid-fade";
    clock.set(loop.nextDue());
    loop.runTurn();
    alphas.push_back(b->alpha());
  }
  EXPECT_TRUE(b->isActive());
  // Thirty frames a second over half a second is 15; asking for 14 leaves room for one frame at
  // the edges.
  EXPECT_GE(alphas.size(), 14u) << "about 30 frames a second for 0.5 s";
  EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
  EXPECT_FALSE(loop.wantsFrames());
  EXPECT_EQ(loop.nextDue(), std::numeric_limits<double>::infinity());
}

TEST_F(NavFixture, EveryViewGoesThroughItsPhasesOnceInOrder) {
  reg("A");
  reg("B");
  reg("C");
  // Mixes two timed transitions with an instant one, since the order of notifications must not
  // depend on the length.
  settle("A", 500);
  settle("B", 500);
  settle("C", 0);
  EXPECT_EQ(takeCalls(), (Calls{"A init", "A created", "A activate",                              //
                                "A deactivate", "B init", "B created", "A remove", "B activate",  //
                                "B deactivate", "C init", "C created", "B remove", "C activate"}));
}

TEST_F(NavFixture, NavigationDataReachesTheViewUnchanged) {
  // The probe logs "A init" before it runs the hook, so the hook's entry comes right after it and
  // tells what the view could already reach during its initialisation.
  reg("A", {{"init", [this](ProbeView& v) {
               calls.push_back(v.stage() == stage.get() && v.data() ? "on stage with data" : "not ready");
             }}});
  reg("B");
  auto data = NavData::make(
      {{"from", "MC"}, {"page", 3}, {"arg", NavData::make({{"url", "/assets/books/"}, {"name", "MA_2"}})}});
  nav->push("A", data, 0);
  loop.runTurn();
  auto a = last("A");
  EXPECT_EQ(takeCalls(), (Calls{"A init", "on stage with data", "A created", "A activate"}));
  EXPECT_EQ(a->data(), data) << "the very record, so a field the screen changes is seen by its holder";
  EXPECT_EQ(a->data()->text("from"), "MC");
  EXPECT_EQ(a->data()->number("page"), 3);
  ASSERT_NE(a->data()->record("arg"), nullptr);
  EXPECT_EQ(a->data()->record("arg")->text("name"), "MA_2");
  // "page" holds the number 3, so asking for it as a record gives null; "entry" was never set and
  // reads as false.
  EXPECT_EQ(a->data()->record("page"), nullptr);
  EXPECT_FALSE(a->data()->boolean("entry"));
  EXPECT_EQ(a->name(), "A");
  EXPECT_EQ(a->navigator(), nav.get());
  nav->push("B");
  loop.runTurn();
  EXPECT_EQ(last("B")->data(), nullptr) << "a push with no record gives none";
}

TEST(NavData, DescribesNestedRecordsAndSurvivesACycle) {
  auto arg = platform::NavData::make({{"url", "/assets/books/"}, {"name", "LA_1"}});
  auto data = platform::NavData::make({{"from", "LA"}, {"arg", arg}, {"entry", true}});
  // The fields come out in name order (arg, entry, from), not in the order given to make(), so the
  // text can be compared exactly.
  EXPECT_EQ(data->describe(), "{arg: {name: \"LA_1\", url: \"/assets/books/\"}, entry: true, from: \"LA\"}");
  arg->set("back", data);  // a cycle must not hang the description
  EXPECT_NE(data->describe().find("{...}"), std::string::npos);
  // Takes the link back out so that the copy below is made from records without a cycle.
  arg->erase("back");
  auto copy = data->copy();
  copy->set("entry", false);
  // Setting the field in the copy leaves the source at true, so the two do not share their
  // top-level fields.
  EXPECT_TRUE(data->boolean("entry"));
}

TEST_F(NavFixture, AppActivationAndDeactivationTouchNoView) {
  platform::AppShell shell;
  reg("A");
  reg("B");
  settle("A");
  nav->push("B", nullptr, 500);
  loop.runTurn();
  loop.advance(100);
  takeCalls();
  shell.deactivate();
  loop.advance(100);
  shell.activate();
  shell.deactivate();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(nav->inTransition());
  // 100 ms before the shell's deactivation, 100 during it and 300 now make up the full 500, so the
  // time spent deactivated counted towards the fade.
  loop.advance(300);
  EXPECT_EQ(takeCalls(), (Calls{"A remove", "B activate"})) << "the transition ends at its own time";
  shell.activate();
  shell.deactivate();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(nav->activeViewName(), "B");
}

TEST_F(NavFixture, ANotificationThatThrowsIsLoggedAndTheLifeGoesOn) {
  // The probe writes its log entry before calling the hook, so "A init" appears although the hook
  // throws; "created" and "activate" then show that the sequence went on.
  reg("A", {{"init", [](ProbeView&) { throw std::runtime_error("broken body"); }}});
  std::string logged;
  platform::log::captureInto(&logged);
  settle("A");
  // Capture must end while the local string still exists, as the log was given its address.
  platform::log::captureInto(nullptr);
  EXPECT_EQ(takeCalls(), (Calls{"A init", "A created", "A activate"}));
  EXPECT_NE(logged.find("broken body"), std::string::npos);
  EXPECT_NE(logged.find("A initialisation"), std::string::npos) << logged;
}

TEST_F(NavFixture, AFactoryThatFailsOrRepeatsAnInstanceLeavesTheNavigatorWhereItIs) {
  reg("A");
  settle("A");
  takeCalls();
  std::shared_ptr<View> same = std::make_shared<ProbeView>(&calls, std::map<std::string, ProbeView::Hook>{});
  // This factory hands out one instance every time, so the second push of "Same" gets the view
  // that is already active.
  registry.add("Same", [same] { return same; });
  registry.add("Null", [] { return std::shared_ptr<View>(); });
  registry.add("Throws", []() -> std::shared_ptr<View> { throw std::runtime_error("no memory"); });
  std::string logged;
  platform::log::captureInto(&logged);
  settle("Same");
  // settle() asserts that push() returns true, and it does for these names too: they are
  // registered, and the factory's failure comes to light only when the queued push runs. The log
  // of calls must therefore hold one sequence for "Same" and nothing for the other three pushes.
  settle("Same");
  settle("Null");
  settle("Throws");
  platform::log::captureInto(nullptr);
  EXPECT_EQ(takeCalls(), (Calls{"A deactivate", "Same init", "Same created", "A remove", "Same activate"}));
  EXPECT_EQ(nav->activeViewName(), "Same");
  EXPECT_NE(logged.find("a push needs a new view"), std::string::npos);
  EXPECT_NE(logged.find("view Null could not be built"), std::string::npos);
  EXPECT_NE(logged.find("no memory"), std::string::npos);
}

TEST_F(NavFixture, TransitionOutOfRangeIsMadeInstant) {
  reg("A");
  reg("B");
  reg("C");
  settle("A");
  // NaN needs its own case beside infinity and the finite but huge 1e9, because every ordered
  // comparison with it is false. One turn without advancing the clock must be enough to activate
  // the view for all three.
  for (double ms : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e9}) {
    takeCalls();
    nav->push("B", nullptr, ms);
    loop.runTurn();
    EXPECT_EQ(nav->activeViewName(), "B") << ms;
    nav->push("A", nullptr, ms);
    loop.runTurn();
    EXPECT_EQ(nav->activeViewName(), "A") << ms;
  }
}

TEST_F(NavFixture, DestroyingTheNavigatorMidTransitionStopsIt) {
  reg("A");
  reg("B");
  settle("A");
  nav->push("B", nullptr, 500);
  loop.runTurn();
  // Held weakly, because a strong pointer here would itself keep B alive and spoil the last check.
  std::weak_ptr<View> b = last("B");
  // The stage and the fixture both own the navigator, so it must leave the stage and be reset
  // before it can be destroyed.
  stage->removeChild(nav.get());
  nav.reset();
  takeCalls();
  // Goes well past the 500 ms at which the fade would have ended, so a callback left in the loop
  // would have had its chance to run.
  loop.advance(1000);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(b.expired());
}

}  // namespace
}  // namespace navtest
