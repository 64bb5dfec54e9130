// Start-up and the activation and deactivation handlers of the application.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "AG/cGlobal.h"
#include "CoreTestSupport.h"
#include "DB/tMaster.h"
#include "app/AppEnvironment.h"
#include "app/dvPromote_v2.h"
#include "platform/app/AppShell.h"
#include "platform/display/Stage.h"
#include "platform/nav/Navigator.h"
#include "platform/sound/Mixer.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"

namespace coretest {
namespace {

using moa::cGlobal;

// What the first screen saw as the navigator built it: the view joins the navigator right before its
// initialisation, so the state at that moment is what its initialisation reads.
struct FirstLook {
  // Set at the first view and checked before recording, so later views cannot overwrite what the
  // first one saw.
  bool built = false;
  std::string view;
  double scaleX = 0, scaleY = 0;
  bool tableThere = false;
  std::size_t pageRecords = 0;
  // Starts as true so that the check for no data fails if no view was ever recorded.
  bool hadData = true;
};

// Holds one application set-up per test. Building the fixture does not start the application; a
// test calls start, then runs a loop turn when it needs the first screen.
class AppStart : public CoreFixture {
 protected:
  AppStart() {
    stage->addChild(nav);
    shell.setSize(1280, 800);
    shell.setDpi(160);
    // The master volume is shared by the whole process, so it is set to 1 here and again in the
    // destructor to keep tests apart.
    platform::Mixer::setMasterVolume(1);
    // Listens on the navigator for views added below it; the cast skips targets that are not
    // views. The scale is read from the global state because the view has not initialised itself
    // yet.
    onAdded = nav->on(platform::events::kAdded, [this](platform::Event& e) {
      auto* view = dynamic_cast<platform::View*>(e.target());
      if (!view || look.built) return;
      look.built = true;
      look.view = view->name();
      look.scaleX = cGlobal::getScaleX();
      look.scaleY = cGlobal::getScaleY();
      look.tableThere = moa::cDB::instance().exists("DVSP_MASTER");
      look.pageRecords = cGlobal::table.page.count();
      look.hadData = view->data() != nullptr;
    });
  }
  ~AppStart() override {
    stage->removeChildren();
    // Lets work still queued run while the fixture's members are alive.
    loop.runTurn();
    platform::Mixer::setMasterVolume(1);
  }
  void start() {
    moa::startApplication(moa::AppEnvironment{*stage, *nav, shell, (temp.path() / "data").string()});
  }
  bool requested(const std::string& what) const {
    const auto& r = shell.requests();
    return std::find(r.begin(), r.end(), what) != r.end();
  }

  // The order of the members matters: the loop is built from the clock and the navigator from the
  // registry, and destruction runs the other way round, with the temporary folder going last.
  TempDir temp;
  platform::VirtualClock clock;
  platform::Loop loop{clock};
  platform::StagePtr stage = std::make_shared<platform::Stage>(1280, 800);
  platform::ViewRegistry registry;
  platform::NavigatorPtr nav = std::make_shared<platform::Navigator>(registry);
  platform::AppShell shell;
  FirstLook look;
  platform::ListenerHandle onAdded;
};

TEST_F(AppStart, TheFirstScreenAlreadySeesTheScaleAndTheProfileTable) {
  start();
  // The database file is there before any loop turn, so start itself creates it.
  EXPECT_TRUE(std::filesystem::is_regular_file(temp.path() / "data" / "DSM.db"));
  EXPECT_EQ(stage->color(), 0x000000u);
  loop.runTurn();
  ASSERT_EQ(nav->activeViewName(), "uiPlayI") << "pushed at once (0 ms)";
  ASSERT_TRUE(look.built);
  EXPECT_EQ(look.view, "uiPlayI");
  // 1280 / 1920 is about 0.667 and 800 / 1080 about 0.741, so the two axes scale differently.
  EXPECT_DOUBLE_EQ(look.scaleX, 1280.0 / 1920);
  EXPECT_DOUBLE_EQ(look.scaleY, 800.0 / 1080);
  EXPECT_TRUE(look.tableThere);
  EXPECT_EQ(look.pageRecords, 17u);
  EXPECT_FALSE(look.hadData) << "the first screen gets no navigation data";
  // And the intro player's view carries the scale it read.
  auto* view = nav->activeView();
  EXPECT_DOUBLE_EQ(view->scaleX(), 1280.0 / 1920);
  EXPECT_DOUBLE_EQ(view->scaleY(), 800.0 / 1080);
}

// Only the density differs from the fixture's set-up: the same 1280 by 800 is still recorded as
// the mode size, but no scaling follows from it.
TEST_F(AppStart, At240DpiTheFactorsStayAtOne) {
  shell.setDpi(240);
  start();
  EXPECT_EQ(cGlobal::getScaleX(), 1);
  EXPECT_EQ(cGlobal::getScaleY(), 1);
  EXPECT_EQ(cGlobal::modeW, 1280);
  EXPECT_EQ(cGlobal::modeH, 800);
}

TEST_F(AppStart, DeactivationMutesAndActivationRestoresWhateverTheVolumeWas) {
  start();
  loop.runTurn();
  // Drops what start-up requested, so the "quality low" found below must come from the
  // deactivation.
  shell.clearRequests();
  shell.deactivate();
  EXPECT_EQ(platform::Mixer::masterVolume(), 0);
  EXPECT_EQ(shell.quality(), "low");
  EXPECT_FALSE(shell.keepAwake());
  EXPECT_TRUE(requested("quality low"));
  EXPECT_FALSE(cGlobal::isForeground());

  shell.activate();
  EXPECT_EQ(platform::Mixer::masterVolume(), 1);
  EXPECT_EQ(shell.quality(), "medium");
  EXPECT_TRUE(shell.keepAwake());
  EXPECT_TRUE(cGlobal::isForeground());

  // Activation does not bring back an earlier level: 0.3 becomes 1, even though no deactivation
  // came before.
  platform::Mixer::setMasterVolume(0.3);
  shell.activate();  // repeated: volume 1 again
  EXPECT_EQ(platform::Mixer::masterVolume(), 1);
  EXPECT_EQ(nav->activeViewName(), "uiPlayI") << "no screen is touched";
}

TEST_F(AppStart, OffTheDisplayOnlyTheVolumeChanges) {
  start();
  loop.runTurn();
  // The handlers set "low" and "medium", so "high" would show a change made by either of them.
  shell.setQuality("high");
  shell.setKeepAwake(true);
  stage->removeChild(nav.get());
  // Cleared after the set-up calls above, which are recorded as requests too.
  shell.clearRequests();
  shell.deactivate();
  EXPECT_EQ(platform::Mixer::masterVolume(), 0);
  EXPECT_EQ(shell.quality(), "high");
  EXPECT_TRUE(shell.keepAwake());
  shell.activate();
  EXPECT_EQ(platform::Mixer::masterVolume(), 1);
  EXPECT_EQ(shell.quality(), "high");
  EXPECT_TRUE(shell.requests().empty()) << "no quality or keep-awake request";
}

// restoreMasterVolume follows the foreground state: called in the background it leaves the volume
// at 0, and called in the foreground it raises 0.5 to 1.
TEST_F(AppStart, AModuleReleasedInTheBackgroundStaysMutedUntilTheForeground) {
  start();
  shell.deactivate();
  cGlobal::restoreMasterVolume();  // what a player does when it releases a module
  EXPECT_EQ(platform::Mixer::masterVolume(), 0);
  shell.activate();
  EXPECT_EQ(platform::Mixer::masterVolume(), 1);
  platform::Mixer::setMasterVolume(0.5);
  cGlobal::restoreMasterVolume();
  EXPECT_EQ(platform::Mixer::masterVolume(), 1);
}

// The file is filled with plain text before start. The database is then disabled and its name
// logged, yet the 17 page records are still there, so they do not depend on it.
TEST_F(AppStart, ADamagedProfileDatabaseStillReachesTheFirstScreen) {
  std::filesystem::create_directories(temp.path() / "data");
  std::ofstream(temp.path() / "data" / "DSM.db") << "damaged";
  start();
  loop.runTurn();
  EXPECT_TRUE(moa::cDB::instance().disabled());
  EXPECT_TRUE(loggedContains("DSM.db")) << logged;
  EXPECT_EQ(nav->activeViewName(), "uiPlayI");
  EXPECT_EQ(cGlobal::table.page.count(), 17u);
}

// The second start reuses the stage and navigator but has its own shell, which is destroyed at the
// end of the block.
TEST_F(AppStart, ANewStartReplacesTheOldApplicationAndItsHandlers) {
  start();
  {
    platform::AppShell other;
    other.setSize(1920, 1080);
    moa::startApplication(moa::AppEnvironment{*stage, *nav, other, (temp.path() / "data").string()});
  }  // the second shell is gone; the first application no longer listens to the first shell either
  // The handlers set 0 or 1, so a volume still at 0.5 after the deactivation shows that none of
  // them ran.
  platform::Mixer::setMasterVolume(0.5);
  shell.deactivate();
  EXPECT_EQ(platform::Mixer::masterVolume(), 0.5);
}

}  // namespace
}  // namespace coretest
