// The view skeleton: scale, layer, the body protocol in its order, player calls, the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AG/cGlobal.h"
#include "CoreTestSupport.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyEvent.h"
#include "platform/input/PointerInput.h"
#include "platform/nav/Navigator.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "views/ScreenView.h"

namespace coretest {
namespace {

using moa::ScreenView;
using Calls = std::vector<std::string>;

// Logs "<tag> <call>" for every protocol call, and its destruction.
class ProbeBody : public moa::Body {
 public:
  ProbeBody(Calls* calls, std::string tag) : calls_(calls), tag_(std::move(tag)) {}
  // Writes to the list even here, so the list must outlive the body.
  ~ProbeBody() override { note("destroyed"); }
  void init() override { note("init"); }
  void prepare() override { note("prepare"); }
  void view() override { note("view"); }
  void listen() override { note("listen"); }
  void block() override { note("block"); }
  void clear() override { note("clear"); }
  void back() override { note("back"); }
  void play() override { note("play"); }
  void pause() override { note("pause"); }
  void stop() override { note("stop"); }

 private:
  void note(const std::string& what) { calls_->push_back(tag_ + " " + what); }
  Calls* calls_;
  std::string tag_;
};

class ViewSkeleton : public CoreFixture {
 protected:
  ViewSkeleton() { stage->addChild(nav); }
  // Takes the navigator off the stage and runs one more turn while the loop, the registry and the
  // call list still exist, so that work left for the end of a turn finds them alive.
  ~ViewSkeleton() override {
    stage->removeChildren();
    loop.runTurn();
  }

  void reg(const std::string& name, ScreenView::Kind kind) {
    // The factory runs at each push, long after reg() has returned, so name and kind are captured
    // by value.
    registry.add(name, [this, name, kind] {
      auto v = std::make_shared<ScreenView>(kind, [this, name](ScreenView& view) {
        // Notes the record the view holds at the moment its body is built, which shows that the
        // data is there before init.
        seenData[name] = view.data();
        return std::make_unique<ProbeBody>(&calls, name);
      });
      // The map holds only a weak reference, so it does not keep a removed view alive and
      // expired() can show whether anything else does.
      views[name] = v;
      return v;
    });
  }
  // The push takes effect in a turn of the loop, and a transition then needs its own virtual time.
  // A failed ASSERT here leaves only this helper, not the test that called it.
  void settle(const std::string& name, double ms = 0) {
    ASSERT_TRUE(nav->push(name, nullptr, ms));
    loop.runTurn();
    loop.advance(ms);
  }
  // Empties the list as it hands it out, so each expectation sees only the calls made since the
  // last one.
  Calls takeCalls() { return std::exchange(calls, {}); }

  Calls calls;  // outlives every view and body
  // Members are built in this order: the loop refers to the clock, the pointer input to the stage
  // and the navigator to the registry, so each of those has to come first.
  platform::VirtualClock clock;
  platform::Loop loop{clock};
  platform::StagePtr stage = std::make_shared<platform::Stage>(1920, 1080);
  platform::PointerInput pointer{*stage};
  platform::ViewRegistry registry;
  platform::NavigatorPtr nav = std::make_shared<platform::Navigator>(registry);
  std::map<std::string, std::weak_ptr<ScreenView>> views;
  std::map<std::string, platform::NavDataPtr> seenData;
};

TEST_F(ViewSkeleton, TakesTheGlobalScaleAndGivesScreensTheirLayer) {
  // Set before the first push, so that the views are made under this scale.
  moa::cGlobal::setSize(1280, 800);
  moa::cGlobal::setScale(160);
  reg("S", ScreenView::Kind::Screen);
  reg("P", ScreenView::Kind::Player);
  reg("T", ScreenView::Kind::Today);
  settle("S");
  auto s = views["S"].lock();
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->scaleX(), 1280.0 / 1920);
  EXPECT_DOUBLE_EQ(s->scaleY(), 800.0 / 1080);
  ASSERT_NE(s->layer(), nullptr);
  EXPECT_EQ(s->layer()->name(), "lyrBody");
  EXPECT_EQ(s->layer()->parent(), s.get());
  EXPECT_EQ(s->layer()->x(), 0);
  EXPECT_EQ(s->layer()->y(), 0);
  settle("P");
  EXPECT_EQ(views["P"].lock()->layer(), nullptr) << "players draw on the view itself";
  settle("T");
  EXPECT_EQ(views["T"].lock()->layer(), nullptr);
}

TEST_F(ViewSkeleton, RelaysTheLifecycleInTheProtocolOrderPerKind) {
  reg("S", ScreenView::Kind::Screen);
  reg("T", ScreenView::Kind::Today);
  reg("P", ScreenView::Kind::Player);
  reg("V", ScreenView::Kind::VideoPlayer);
  auto data = platform::NavData::make({{"from", "HA"}});
  // Pushed directly and not through settle(), which passes no record.
  ASSERT_TRUE(nav->push("S", data, 0));
  loop.runTurn();
  // The kinds differ in what they hear: a Screen gets neither prepare nor any player call, Today
  // adds prepare, and the two players also get play once they are active.
  EXPECT_EQ(takeCalls(), (Calls{"S init", "S view", "S listen"}));
  EXPECT_EQ(seenData["S"], data) << "the body is built with the pushed record";

  settle("T");
  EXPECT_EQ(takeCalls(), (Calls{"T init", "T prepare", "T view", "T listen", "S clear", "S destroyed"}));
  settle("P");
  EXPECT_EQ(takeCalls(),
            (Calls{"P init", "P prepare", "P view", "P listen", "T clear", "P play", "T destroyed"}))
      << "a removed view is destroyed at the end of the turn";
  // With a transition the calls split in two: P pauses before V is built, while P's clear and V's
  // play come at the end.
  settle("V", 500);
  EXPECT_EQ(takeCalls(), (Calls{"P pause", "V init", "V prepare", "V view", "V listen", "P clear", "V play",
                                "P destroyed"}));
  settle("S");
  EXPECT_EQ(takeCalls(), (Calls{"V stop", "S init", "S view", "S listen", "V clear", "V destroyed"}))
      << "the video player stops rather than pauses";
}

TEST_F(ViewSkeleton, BackKeyReachesOnlyTheActiveBodyOnceAndNeverLeaves) {
  reg("A", ScreenView::Kind::Screen);
  reg("B", ScreenView::Kind::Player);
  settle("A");
  settle("B", 500);
  takeCalls();
  int later = 0;
  // Added after the views have registered theirs, so a count of 0 shows that the event was stopped
  // and not merely marked as prevented.
  auto laterListener = stage->on(platform::events::kKeyDown, [&](platform::Event&) { ++later; });
  EXPECT_FALSE(pointer.keyDown(platform::kKeyBack)) << "the default action (leaving) is prevented";
  EXPECT_EQ(takeCalls(), (Calls{"B back"}));
  EXPECT_EQ(later, 0) << "no further listener hears it";
}

TEST_F(ViewSkeleton, BackKeyBetweenDeactivationAndActivationReachesNoBody) {
  reg("A", ScreenView::Kind::Screen);
  reg("B", ScreenView::Kind::Screen);
  nav->push("A", nullptr, 500);
  loop.runTurn();
  // The key is swallowed even though no view is active yet, so it cannot leave the program during
  // a transition.
  EXPECT_FALSE(pointer.keyDown(platform::kKeyBack)) << "before the first activation";
  loop.advance(500);
  nav->push("B", nullptr, 500);
  loop.runTurn();
  takeCalls();
  // Each value is added to the clock: 0 + 100 + 399 = 499 ms, so the last press falls 1 ms before
  // the 500 ms transition ends. The advance(1) further down completes it.
  for (double t : {0.0, 100.0, 399.0}) {
    loop.advance(t);
    EXPECT_FALSE(pointer.keyDown(platform::kKeyBack));
  }
  EXPECT_TRUE(calls.empty()) << "no body answered: " << testing::PrintToString(calls);
  loop.advance(1);
  takeCalls();
  pointer.keyDown(platform::kKeyBack);
  EXPECT_EQ(takeCalls(), (Calls{"B back"}));
}

TEST_F(ViewSkeleton, OtherKeysPassUntouched) {
  reg("A", ScreenView::Kind::Player);
  settle("A");
  takeCalls();
  int seen = 0;
  auto listener = stage->on(platform::events::kKeyDown, [&](platform::Event&) { ++seen; });
  for (int key : {platform::kKeyEnter, platform::kKeyEscape, platform::kKeyMenu, platform::kKeySpace}) {
    // True means that the default action stays allowed; Escape is among these keys and is not
    // treated as a back key.
    EXPECT_TRUE(pointer.keyDown(key)) << key;
  }
  EXPECT_EQ(seen, 4);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ViewSkeleton, ARemovedViewIsDestroyedAndNoLongerHearsTheBackKey) {
  reg("A", ScreenView::Kind::Screen);
  reg("B", ScreenView::Kind::Screen);
  settle("A");
  std::weak_ptr<ScreenView> first = views["A"];
  settle("B");
  loop.runTurn();
  EXPECT_TRUE(first.expired()) << "no registration keeps the removed view alive";
  takeCalls();
  pointer.keyDown(platform::kKeyBack);
  pointer.keyDown(platform::kKeyBack);
  // Two presses give two answers, so the listener stays after the first one, and a registration
  // left over from A would show as an extra entry.
  EXPECT_EQ(takeCalls(), (Calls{"B back", "B back"}));
  // Returning to a screen builds a new view and a new body.
  settle("A");
  EXPECT_FALSE(views["A"].expired());
  EXPECT_EQ(takeCalls(), (Calls{"A init", "A view", "A listen", "B clear", "B destroyed"}));
}

TEST_F(ViewSkeleton, AViewWithoutABodyStaysEmptyAndAnswersNothing) {
  registry.add("E", [] {
    return std::make_shared<ScreenView>(ScreenView::Kind::Player,
                                        [](ScreenView&) { return std::unique_ptr<moa::Body>(); });
  });
  // Here there is no builder at all, whereas E has one that returns no body; both views still have
  // to become the active one.
  registry.add("F", [] { return std::make_shared<ScreenView>(ScreenView::Kind::Screen, nullptr); });
  settle("E");
  EXPECT_EQ(nav->activeViewName(), "E");
  // The view swallows the key itself, so this holds even with no body to answer it.
  EXPECT_FALSE(pointer.keyDown(platform::kKeyBack));
  settle("F");
  EXPECT_EQ(nav->activeViewName(), "F");
  EXPECT_TRUE(loggedContains("no screen body")) << logged;
}

}  // namespace
}  // namespace coretest
