// A second tap while a pushed screen fades in reaches neither screen: the real screens on the headless
// host's virtual clock.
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
const std::string kShelf = kHome + "tap-on mnuB\nwait 700\ntap-on mnuF\nwait 50\n";

struct Push {
  const char* name;
  std::string before;  // the script that leads to the screen the push leaves
  const char* by;      // the object tapped for the push, or "" for the back key
  const char* to;      // the pushed screen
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

TEST_P(DoubleTap, TheSecondTapReachesThePushedScreenOnlyOnceItIsActive) {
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
  ASSERT_TRUE(nav.inTransition());
  View& pushed = *nav.topView();
  if (*p.second) at = centreOf(pushed, p.second, session);
  int reached = 0;
  auto count = pushed.on(events::kPointerDown, [&](Event&) { ++reached; });

  // A child's double tap, and a drag, while the screen fades in.
  host.press(at.x, at.y);
  host.release(at.x, at.y);
  host.press(at.x, at.y);
  host.move(at.x + 300, at.y);
  host.release(at.x + 300, at.y);
  EXPECT_TRUE(nav.inTransition());
  EXPECT_EQ(reached, 0);
  host.wait(1500);
  EXPECT_EQ(session.activeViewName(), p.to);
  EXPECT_EQ(nav.pendingPushes(), 0u);

  // Once active, the screen takes a tap at that place.
  host.press(at.x, at.y);
  host.release(at.x, at.y);
  EXPECT_EQ(reached, 1);
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Pushes, DoubleTap,
                         ::testing::Values(Push{"IntroToHome", kQuestions, "b_start", "uiHomeB", ""},
                                           Push{"HomeToLibrary", kHome, "mnuB", "uiLibrary", ""},
                                           Push{"ShelfToReader", kShelf, "mnuC", "uiPageA", ""},
                                           Push{"ReaderBackToTheShelf", kShelf + "tap-on mnuC\nwait 1500\n",
                                                "", "uiLibraryF", "mnuC"}),
                         [](const ::testing::TestParamInfo<Push>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
