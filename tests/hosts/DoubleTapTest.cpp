// A second tap while a pushed screen fades in, or in the first moments of a screen shown at once, reaches
// neither screen: the real screens on the headless host's virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AG/cGlobal.h"
#include "DB/cDB.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/headless/TreeTools.h"
#include "platform/input/PointerEvent.h"
#include "platform/nav/View.h"

using namespace platform;
using namespace moa::host;
namespace fs = std::filesystem;

namespace {

const std::string kAssets = std::string(MOA_BINARY_DIR) + "/assets";
// The intro's questions answered (age 9: the primary home), the start button not yet tapped.
const std::string kQuestions = "wait 4500\ntap-on m_Age.mcPos9\ntap-on m_Choice.btn1\n";
const std::string kHome = kQuestions + "tap-on b_start\nwait 1500\n";
// The same for age 5: the infant home.
const std::string kHomeA =
    "wait 4500\ntap-on m_Age.mcPos5\ntap-on m_Choice.btn1\ntap-on b_start\nwait 1500\n";
// A screen shown at once takes taps again after this.
const std::string kHeld = "wait 350\n";
const std::string kTab2 = kHome + "tap-on mnuB\nwait 700\n";
const std::string kTab1 = kTab2 + "tap-on topB\n" + kHeld;
const std::string kShelf = kTab2 + "tap-on mnuF\n" + kHeld;
std::string shelf(char s) {
  return (s < 'E' ? kTab1 : kTab2) + "tap-on mnu" + s + "\n" + kHeld;
}

struct Push {
  const char* name;
  std::string before;  // the script that leads to the screen the push leaves
  const char* by;      // the object tapped for the push, or "" for the back key
  const char* to;      // the pushed screen
  bool instant;        // shown at once, else cross-faded
  const char* second;  // where on the pushed screen the second tap lands; "" : where the first one did
};

// Each case starts as a fresh process would: the first start, nothing stored.
class DoubleTap : public ::testing::TestWithParam<Push> {
 protected:
  void SetUp() override { fresh(); }
  void TearDown() override { fresh(); }
  static void fresh() {
    moa::cDB::shutdown();
    moa::cDB::setDataDir("");
    moa::cGlobal::reset();
  }
};

void PrintTo(const Push& p, std::ostream* os) {
  *os << p.name;
}

Point centreOf(DisplayObject& root, const std::string& path, Session& session) {
  DisplayObject* obj = findByPath(root, path);
  if (!obj) throw std::runtime_error("nothing visible at " + path);
  Rect b = obj->getBounds(&session.stage());
  return {b.x + b.width / 2, b.y + b.height / 2};
}

TEST_P(DoubleTap, TheSecondTapReachesThePushedScreenOnlyOnceItTakesTaps) {
  if (!fs::exists(kAssets + "/modules/entry.mod")) GTEST_SKIP() << "no packaged asset tree";
  const Push& p = GetParam();
  fs::path data = fs::temp_directory_path() / ("moa-doubletap-" + std::to_string(::getpid()));
  fs::remove_all(data);
  Options o;
  o.headless = true;
  o.assets = kAssets;
  o.dataDir = data.string();
  o.seed = 1;
  HeadlessHost host(o);
  Session& session = host.session();
  session.startApplication();
  session.loop().runTurn();
  runScript(parseScript(p.before), host);

  Point at{960, 540};
  if (*p.by) {
    at = centreOf(session.searchRoot(), p.by, session);
    host.press(at.x, at.y);
    host.release(at.x, at.y);
  } else {
    host.back();
  }
  Navigator& nav = session.navigator();
  ASSERT_TRUE(nav.topView());
  ASSERT_EQ(nav.topView()->viewName(), p.to);
  ASSERT_EQ(nav.inTransition(), !p.instant);
  ASSERT_FALSE(nav.takesPointer());
  View& pushed = *nav.topView();
  if (*p.second) at = centreOf(pushed, p.second, session);
  int reached = 0;
  auto count = pushed.on(events::kPointerDown, [&](Event&) { ++reached; });

  // A child's double tap, and a drag, while the screen fades in or has just been shown.
  host.press(at.x, at.y);
  host.release(at.x, at.y);
  host.press(at.x, at.y);
  host.move(at.x + 300, at.y);
  host.release(at.x + 300, at.y);
  EXPECT_FALSE(nav.takesPointer());
  EXPECT_EQ(reached, 0);
  host.wait(1500);
  EXPECT_EQ(session.activeViewName(), p.to);
  EXPECT_EQ(nav.pendingPushes(), 0u);
  EXPECT_FALSE(session.exitRequested());

  // Then the screen takes a tap at that place.
  host.press(at.x, at.y);
  host.release(at.x, at.y);
  EXPECT_EQ(reached, 1);
  fs::remove_all(data);
}

// The cross-fades of a few kinds, and every instant move: a home to its options and its exit popup, the
// options and the exit popup back to their home, the library to each shelf and each shelf back.
INSTANTIATE_TEST_SUITE_P(
    Pushes, DoubleTap,
    ::testing::Values(
        Push{"IntroToHome", kQuestions, "b_start", "uiHomeB", false, ""},
        Push{"HomeToLibrary", kHome, "mnuB", "uiLibrary", false, ""},
        Push{"ShelfToReader", kShelf, "mnuC", "uiPageA", false, ""},
        Push{"ReaderBackToTheShelf", kShelf + "tap-on mnuC\nwait 1500\n", "", "uiLibraryF", false, "mnuC"},
        Push{"InfantHomeToOptions", kHomeA, "mnuM", "uiOptionA", true, ""},
        Push{"PrimaryHomeToOptions", kHome, "mnuM", "uiOptionB", true, ""},
        Push{"InfantOptionsCancel", kHomeA + "tap-on mnuM\n" + kHeld, "btnA", "uiHomeA", true, ""},
        Push{"InfantOptionsConfirmTheSame", kHomeA + "tap-on mnuM\n" + kHeld, "btnB", "uiHomeA", true, ""},
        Push{"InfantOptionsBackKey", kHomeA + "tap-on mnuM\n" + kHeld, "", "uiHomeA", true, ""},
        Push{"PrimaryOptionsCancel", kHome + "tap-on mnuM\n" + kHeld, "btnA", "uiHomeB", true, ""},
        Push{"PrimaryOptionsConfirmTheSame", kHome + "tap-on mnuM\n" + kHeld, "btnB", "uiHomeB", true, ""},
        Push{"PrimaryOptionsBackKey", kHome + "tap-on mnuM\n" + kHeld, "", "uiHomeB", true, ""},
        Push{"InfantHomeToExitPopup", kHomeA, "", "uiExitPopA", true, "btnA"},
        Push{"PrimaryHomeToExitPopup", kHome, "", "uiExitPopB", true, "btnA"},
        Push{"InfantExitPopupBackHome", kHomeA + "back\n" + kHeld, "", "uiHomeA", true, ""},
        Push{"PrimaryExitPopupBackHome", kHome + "back\n" + kHeld, "", "uiHomeB", true, ""},
        Push{"LibraryToShelfA", kTab1, "mnuA", "uiLibraryA", true, ""},
        Push{"LibraryToShelfB", kTab1, "mnuB", "uiLibraryB", true, ""},
        Push{"LibraryToShelfC", kTab1, "mnuC", "uiLibraryC", true, ""},
        Push{"LibraryToShelfD", kTab1, "mnuD", "uiLibraryD", true, ""},
        Push{"LibraryToShelfE", kTab2, "mnuE", "uiLibraryE", true, ""},
        Push{"LibraryToShelfF", kTab2, "mnuF", "uiLibraryF", true, ""},
        Push{"LibraryToShelfG", kTab2, "mnuG", "uiLibraryG", true, ""},
        Push{"LibraryToShelfH", kTab2, "mnuH", "uiLibraryH", true, ""},
        Push{"ShelfAClosed", shelf('A'), "topA", "uiLibrary", true, ""},
        Push{"ShelfBBackKey", shelf('B'), "", "uiLibrary", true, ""},
        Push{"ShelfCClosed", shelf('C'), "topA", "uiLibrary", true, ""},
        Push{"ShelfDBackKey", shelf('D'), "", "uiLibrary", true, ""},
        Push{"ShelfEBack", shelf('E'), "topA", "uiLibrary", true, ""},
        Push{"ShelfFBackKey", shelf('F'), "", "uiLibrary", true, ""},
        Push{"ShelfGBack", shelf('G'), "topA", "uiLibrary", true, ""},
        Push{"ShelfHBackKey", shelf('H'), "", "uiLibrary", true, ""}),
    [](const ::testing::TestParamInfo<Push>& info) { return std::string(info.param.name); });

}  // namespace
