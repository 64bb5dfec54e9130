/*
 * Drives the home screens uiHomeA and uiHomeB with taps, the back key and loop turns, and checks
 * where they lead, what data goes along, what is heard and what is drawn. A test calls arrive() to
 * show a home, finds a button by name, taps it at stage coordinates and runs the loop; the test
 * then reads the arrival from Destination::arrived. That record and the fields of cGlobal are
 * shared state, so tests set or clear them before the step that depends on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "AG/cGlobal.h"
#include "HOME/Hbody.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ModulePath.h"
#include "platform/nav/Navigator.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "tests/app_core/StandInScreens.h"
#include "views/Views.h"

using namespace platform;
using namespace moa;
using moa::test::Destination;

namespace {

class HomeTest : public moa::test::StandInScreensTest {
 protected:
  // These are the destinations the tests expect to reach; a button or key leading to a new screen
  // needs its name added here.
  HomeTest()
      : StandInScreensTest({"uiMasterA", "uiMasterB", "uiLibrary", "uiPlayS", "uiPlayV", "uiKeyA", "uiPlayE",
                            "uiPlayW", "uiOptionA", "uiOptionB", "uiExitPopA", "uiExitPopB"}) {}

  // Shows the home and returns its body. The cast to Hbody is unchecked, so home must name a
  // screen whose body is an Hbody.
  Hbody& arrive(const std::string& home, NavDataPtr data = nullptr) {
    show(home, data, 40);
    auto* view = dynamic_cast<ScreenView*>(nav_->activeView());
    EXPECT_NE(view, nullptr);
    EXPECT_EQ(nav_->activeViewName(), home);
    return *static_cast<Hbody*>(view->body());
  }
  // Taps the button by its centre on the stage.
  void tap(const cButtonO& b) {
    // The bounds are taken in stage coordinates because the pointer presses the stage, not the
    // button: whatever lies on top at that point gets the tap.
    Rect r = b.get()->getBounds(stage_.get());
    input_.press(r.x + r.width / 2, r.y + r.height / 2);
    input_.release(r.x + r.width / 2, r.y + r.height / 2);
  }
  const cButtonO* button(Hbody& body, const std::string& name) {
    for (auto& b : body.buttons()) {
      if (b->name() == name) return b.get();
    }
    return nullptr;
  }
  std::string argUrl(const std::string& view) {
    auto d = Destination::arrived[view];
    return d && d->record("arg") ? d->record("arg")->text("url") : std::string("<none>");
  }
};

}  // namespace

TEST_F(HomeTest, EachButtonPushesItsScreenWithItsDataAndTransition) {
  struct Case {
    const char* home;
    const char* button;
    const char* view;
    const char* from;  // nullptr: no player data
    std::string url;   // the module path of the player data
    bool instant;
  };
  std::string study = "?name=" + encodeQueryValue("박새롬") + "&sound=1";
  // The urls are compared as whole strings, so parameter order and escaping count: the slash of
  // MC/MC_2.MP4 has to appear as %2F.
  Case cases[] = {
      {"uiHomeA", "mnuB", "uiLibrary", nullptr, "", false},
      {"uiHomeA", "mnuC", "uiPlayS", "HA", ModulePath::build("STUDY/korn") + study, false},
      {"uiHomeB", "mnuD", "uiPlayS", "HB", ModulePath::build("STUDY/math") + study, false},
      {"uiHomeB", "mnuE", "uiPlayS", "HB", ModulePath::build("STUDY/ensp") + study, false},
      {"uiHomeA", "mnuF", "uiPlayV", "HA", ModulePath::build("video", "url=MC%2FMC_2.MP4&type=1"), false},
      {"uiHomeA", "mnuG", "uiKeyA", nullptr, "", false},
      {"uiHomeB", "mnuH", "uiPlayV", "HB", ModulePath::build("video", "url=MC%2FMC_3.MP4&type=1"), false},
      {"uiHomeA", "mnuI", "uiPlayV", "HA", ModulePath::build("video", "url=MC%2FMC_4.MP4&type=1"), false},
      {"uiHomeA", "mnuJ", "uiPlayE", "HA", ModulePath::build("event"), false},
      {"uiHomeB", "mnuK", "uiPlayV", "HB", ModulePath::build("video", "url=MC%2FMC_1.MP4&type=1"), false},
      {"uiHomeA", "mnuL", "uiPlayW", "HA",
       ModulePath::build("sign", "name=" + encodeQueryValue("박새롬") + "&age=6&area=03&type=B"), false},
      {"uiHomeA", "mnuM", "uiOptionA", nullptr, "", true},
      {"uiHomeB", "mnuM", "uiOptionB", nullptr, "", true},
  };
  for (const auto& c : cases) {
    Hbody& home = arrive(c.home);
    const cButtonO* b = button(home, c.button);
    ASSERT_NE(b, nullptr) << c.home << " " << c.button;
    // Several rows share a destination (uiPlayV has four), so an arrival left from an earlier row
    // would satisfy the count below.
    Destination::arrived.clear();
    tap(*b);
    // A single turn delivers the arrival yet leaves an animated transition running, which is what
    // the inTransition() check needs. The longer advance at the end of the row then gives it time
    // to finish.
    loop_.runTurn();
    ASSERT_EQ(Destination::arrived.count(c.view), 1u) << c.home << " " << c.button;
    EXPECT_EQ(nav_->inTransition(), !c.instant) << c.button;
    if (c.from) {
      EXPECT_EQ(Destination::arrived[c.view]->text("from"), c.from) << c.button;
      EXPECT_EQ(argUrl(c.view), c.url) << c.button;
    } else {
      // Null here means an arrival without data, because the count above has already shown that
      // the screen was reached.
      EXPECT_EQ(Destination::arrived[c.view], nullptr) << c.button;
    }
    loop_.advance(600);
  }
}

TEST_F(HomeTest, TodaysLearningFollowsTheGlobalEdition) {
  // Both this tap and the next start from uiHomeA, so the different destinations, uiMasterB at
  // page 2 and uiMasterA at page 1, can come only from cGlobal::entry.
  cGlobal::entry = cGlobal::_INFANT;
  tap(*button(arrive("uiHomeA"), "mnuA"));
  loop_.advance(600);
  ASSERT_TRUE(Destination::arrived["uiMasterB"]);
  EXPECT_EQ(Destination::arrived["uiMasterB"]->number("page"), 2);
  EXPECT_TRUE(Destination::arrived["uiMasterB"]->boolean("entry"));

  cGlobal::entry = cGlobal::_PRIMARY;
  tap(*button(arrive("uiHomeA"), "mnuA"));  // the edition decides, not the home's letter
  loop_.advance(600);
  ASSERT_TRUE(Destination::arrived["uiMasterA"]);
  EXPECT_EQ(Destination::arrived["uiMasterA"]->number("page"), 1);

  // With a value that is neither edition the button must open nothing. The record is cleared
  // because it still holds the two arrivals above.
  cGlobal::entry = 7;
  Destination::arrived.clear();
  tap(*button(arrive("uiHomeB"), "mnuA"));
  loop_.advance(600);
  EXPECT_TRUE(Destination::arrived.empty());
}

TEST_F(HomeTest, EditionsHaveTheirOwnStudyHubButton) {
  Hbody& a = arrive("uiHomeA");
  EXPECT_NE(button(a, "mnuC"), nullptr);
  EXPECT_EQ(button(a, "mnuD"), nullptr);
  EXPECT_EQ(button(a, "mnuC")->key(), 3u);
  EXPECT_NE(button(a, "mnuE"), nullptr);
  Hbody& b = arrive("uiHomeB");
  EXPECT_EQ(button(b, "mnuC"), nullptr);
  ASSERT_NE(button(b, "mnuD"), nullptr);
  EXPECT_EQ(button(b, "mnuD")->key(), 4u);
  // The names run from mnuA to mnuM, thirteen in all; leaving out the other edition's hub button
  // makes twelve.
  EXPECT_EQ(b.buttons().size(), 12u);
}

TEST_F(HomeTest, GreetsUnlessAskedForSilenceAndAlwaysClearsThePageFlags) {
  // Silence needs data that says update is false; missing data and update set to true both greet.
  struct Case {
    NavDataPtr data;
    bool greets;
  } cases[] = {
      {nullptr, true},
      {NavData::make({{"update", false}}), false},
      {NavData::make({{"update", true}}), true},
  };
  for (const auto& c : cases) {
    // Set again before each arrival, so that finding it unusable afterwards shows that the arrival
    // reset it.
    cGlobal::table.page.used(cGlobal::_LA, true);
    Mixer::stopAll();
    Hbody& home = arrive("uiHomeB", c.data);
    EXPECT_FALSE(cGlobal::table.page.usable(cGlobal::_LA));
    ASSERT_NE(home.greeting(), nullptr);
    // A silent home may have no sound at all or one that is not playing; both count as not
    // greeting.
    bool playing = home.greeting()->snd() && home.greeting()->snd()->playing();
    EXPECT_EQ(playing, c.greets);
  }
  // The sound setting off still greets, and the hubs are told sound 2.
  cGlobal::effect = 2;
  Hbody& home = arrive("uiHomeA");
  EXPECT_TRUE(home.greeting()->snd() && home.greeting()->snd()->playing());
  tap(*button(home, "mnuE"));
  loop_.advance(600);
  EXPECT_NE(argUrl("uiPlayS").find("&sound=2"), std::string::npos) << argUrl("uiPlayS");
  // Leaving the home stops its greeting.
  EXPECT_EQ(Mixer::playingCount(), 0);
}

TEST_F(HomeTest, BackKeyOpensTheExitPopupInstantlyWithTheHomesData) {
  auto data = NavData::make({{"update", false}});
  arrive("uiHomeA", data);
  EXPECT_TRUE(nav_->backKey());
  loop_.runTurn();
  ASSERT_TRUE(Destination::arrived["uiExitPopA"]);
  EXPECT_FALSE(nav_->inTransition());
  EXPECT_EQ(Destination::arrived["uiExitPopA"]->text("from"), "HA");
  // Compares pointers, so the popup must receive the very record the home was shown with, not an
  // equal copy.
  EXPECT_EQ(Destination::arrived["uiExitPopA"]->record("arg"), data);

  arrive("uiHomeB");
  nav_->backKey();
  loop_.runTurn();
  ASSERT_TRUE(Destination::arrived["uiExitPopB"]);
  EXPECT_EQ(Destination::arrived["uiExitPopB"]->text("from"), "HB");
  EXPECT_EQ(Destination::arrived["uiExitPopB"]->record("arg"), nullptr);
}

TEST_F(HomeTest, DrawsTheFrameTheButtonsAndTheTagImageOverThemAtItsPlace) {
  for (const char* home : {"uiHomeA", "uiHomeB"}) {
    Hbody& body = arrive(home);
    auto* view = dynamic_cast<ScreenView*>(nav_->activeView());
    ASSERT_NE(view, nullptr);
    const auto& drawn = view->layer()->children();
    ASSERT_EQ(drawn.size(), 14u) << home;  // frame, twelve buttons, tag
    EXPECT_EQ(drawn.front()->x(), 0) << home;
    EXPECT_EQ(drawn.front()->y(), 0) << home;
    for (std::size_t i = 0; i < 12; ++i) {
      // The frame takes index 0, so button i is child i + 1: buttons 0 to 11 are children 1 to 12,
      // and the tag is child 13, drawn last and so on top.
      EXPECT_EQ(drawn[i + 1], body.buttons()[i]->get()) << home << " " << i;
    }
    EXPECT_EQ(drawn.back()->x(), 668) << home;
    EXPECT_EQ(drawn.back()->y(), 603) << home;
  }
}

TEST_F(HomeTest, TheTagImageCoversThePartOfTheButtonsUnderIt) {
  Hbody& home = arrive("uiHomeA");
  Rect tag{668, 603, 150, 64};
  const cButtonO* under = button(home, "mnuB");
  Rect b = under->get()->getBounds(stage_.get());
  ASSERT_LT(tag.y, b.bottom()) << "the tag overlaps the button";
  // Aims where tag and button overlap, halfway between the tag's top and the button's bottom. With
  // a bottom of 640, for example, y is (603 + 640) / 2 = 621.5, inside the tag's 603 to 667.
  double x = tag.x + 10, y = (tag.y + b.bottom()) / 2;
  input_.press(x, y);
  input_.release(x, y);
  loop_.runTurn();
  EXPECT_TRUE(Destination::arrived.empty());
  // The same button answers at its centre, so the tap before was stopped by the tag and not by a
  // dead button.
  tap(*under);
  loop_.runTurn();
  EXPECT_EQ(Destination::count["uiLibrary"], 1);
}

// The desktop draws only what changed: each home from its arrival on.
TEST_F(HomeTest, FramesDrawnWhereAHomeChangedEqualWholeFrames) {
  for (const char* home : {"uiHomeA", "uiHomeB"}) {
    // Adds the home's name to failures reported inside the shared helper, which is not told which
    // home is showing.
    SCOPED_TRACE(home);
    arrive(home);
    expectChangedFramesMatchWholeFrames(3000, 100);
  }
}
