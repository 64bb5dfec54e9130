// The desktop program under a window manager on an X server of its own, driven by real clicks and keys
// (xdotool): the sign-up page's web view gives the keyboard and the mouse back. Real clock.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/hosts/DesktopTest.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace moa::test;
namespace fs = std::filesystem;

namespace {

// The sign-up page: it fills the view and reports each click in it by asking for /clicked.
const char* kPage = R"(<!doctype html><html><head><meta charset="utf-8"><style>
html, body { margin: 0; width: 100%; height: 100%; background: #c8e6c9; font: 40px sans-serif; }
</style></head><body>stand-in sign-up page<script>
document.addEventListener('mousedown', function () { new Image().src = '/clicked?' + Date.now(); });
</script></body></html>)";

// With openbox, and with no window manager at all (where the keyboard goes only where the program sends
// it).
class DesktopWebView : public DesktopTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    startDesktop(1280, 800, GetParam() ? "desktop" : "desktop-no-wm", GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    server.addFile("/event/trial.do", kPage, "text/html; charset=utf-8");
    server.addFile("/clicked", "", "text/plain");
    ASSERT_TRUE(server.start());
  }
  void TearDown() override {
    DesktopTest::TearDown();
    server.stop();
  }

  std::size_t pageRequests() const {
    std::size_t n = 0;
    for (const auto& p : server.requestedPaths()) n += p == "/event/trial.do";
    return n;
  }
  std::size_t pageClicks() const {
    std::size_t n = 0;
    for (const auto& p : server.requestedPaths()) n += p == "/clicked";
    return n;
  }
  std::size_t homePushes() const { return countOf(log(), "push uiHomeB"); }
  void click(int wx, int wy) {
    x11({"xdotool", "mousemove", "--sync", "--window", window, std::to_string(wx), std::to_string(wy),
         "click", "1"});
  }
  void shot(const std::string& name) { x11({"import", "-window", "root", (out / (name + ".png")).string()}); }

  // The sign-up page opened from the home's 회원 가입 button, loaded and clicked in.
  void openPageAndClickInIt(std::size_t n) {
    click(kSignUp.first, kSignUp.second);
    ASSERT_TRUE(waitFor([&] { return pageRequests() >= n && countOf(log(), "loaded http") >= n; }, 20000))
        << log();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    click(kInPage.first, kInPage.second);
    ASSERT_TRUE(waitFor([&] { return pageClicks() >= n; }, 5000)) << "the click did not reach the page";
  }

  // Window pixels of a 1280 x 720 window: the home's 회원 가입 (design 1540, 85); in the portrait page
  // (1080 x 1920 shown 405 x 720 from x 437.5) the page's middle and the title bar's 닫기 (design 80, 75).
  static constexpr std::pair<int, int> kSignUp{1027, 57}, kInPage{640, 400}, kClose{467, 28};

  LoopbackHttpServer server;
};

TEST_P(DesktopWebView, EscapeInThePageIsTheBackKeyAndOneClickOnCloseCloses) {
  // A profile, so that the program opens the primary home after its logo.
  const fs::path data = out / "data";
  std::ofstream(out / "intro.txt") << "wait 4500\ntap-on m_Age.mcPos9\ntap-on m_Choice.btn1\ntap-on b_start\n"
                                      "wait 1500\nexpect-view uiHomeB\n";
  ASSERT_EQ(runProgram({desktopProgram().string(), "--headless", "--assets", assets(), "--data-dir",
                        data.string(), "--script", (out / "intro.txt").string()},
                       120000, (out / "intro.log").string()),
            0)
      << readAll(out / "intro.log");

  const std::string web = "http://127.0.0.1:" + std::to_string(server.port());
  ASSERT_TRUE(startProgram("--size 1280x720 --data-dir '" + data.string() + "' --web-host " + web)) << log();
  std::string names = x11({"xprop", "-id", window, "WM_NAME", "_NET_WM_NAME"}, "names");
  EXPECT_NE(names.find("WM_NAME(STRING) = \"Moa Chaeksup\""), std::string::npos) << names;
  EXPECT_NE(names.find("_NET_WM_NAME(UTF8_STRING)"), std::string::npos) << names;
  ASSERT_TRUE(waitFor([&] { return homePushes() >= 1; }, 30000)) << log();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  shot("home");

  // Click in the page, then Escape: the back key leaves the page.
  openPageAndClickInIt(1);
  shot("page");
  x11({"xdotool", "key", "Escape"});
  EXPECT_TRUE(waitFor([&] { return homePushes() >= 2; }, 5000)) << "Escape in the page did not leave it";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  shot("after-escape");
  // The keyboard came back with it, with no click, also with the pointer away from the window: Escape
  // again is the back key on the home (the exit popup), and once more, on the popup, goes home.
  std::string focus = x11({"xdotool", "getwindowfocus", "-f"}, "focus");
  EXPECT_EQ(focus.substr(0, focus.find_last_not_of("\n") + 1), window) << "the keyboard is not the program's";
  x11({"xdotool", "mousemove", "--sync", "1279", "799"});
  x11({"xdotool", "key", "Escape"});
  EXPECT_TRUE(waitFor([&] { return countOf(log(), "push uiExitPopB") >= 1; }, 5000))
      << "a second Escape after the page closed did not reach the program";
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  x11({"xdotool", "key", "Escape"});
  ASSERT_TRUE(waitFor([&] { return homePushes() >= 3; }, 5000)) << "Escape on the exit popup did not go home";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));

  // Click in the page, then one click on 닫기 closes it.
  openPageAndClickInIt(2);
  click(kClose.first, kClose.second);
  EXPECT_TRUE(waitFor([&] { return homePushes() >= 4; }, 5000)) << "one click on 닫기 did not close the page";
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  shot("after-close");
  // The keyboard is back with the program: Escape on the home opens the exit popup.
  x11({"xdotool", "key", "Escape"});
  EXPECT_TRUE(waitFor([&] { return countOf(log(), "push uiExitPopB") >= 2; }, 5000)) << log();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, DesktopWebView, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "openbox" : "none";
                         });

}  // namespace
