// The WebKitGTK web view under an X server of the test's own, against pages served on loopback.
#include <gtest/gtest.h>

#include "platform/media/Media.h"
#include "platform/time/Loop.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Process.h"
#include "tests/support/RealLoop.h"
#ifdef MOA_HAVE_WEBKIT
#include "platform/media/webkit/WebKitView.h"
#endif

using namespace platform;
using moa::test::LoopbackHttpServer;
using moa::test::runFor;
using moa::test::runUntil;
using moa::test::sharedXvfb;
using Mode = LoopbackHttpServer::Mode;

#ifdef MOA_HAVE_WEBKIT
namespace {

// Runs the WebKitGTK view on a shared X server and checks what it reports for loads, links,
// redirects and failures, and where its window sits on the screen. Pages come from a loopback
// server that also remembers the paths asked for, so a test can tell a navigation that was stopped
// from one that went unreported. Seen gathers the view's events in order of arrival while
// runUntil() and runFor() turn the loop. The environment declared here stops the X server once,
// after the program's tests, because the tests share it.
class XvfbEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { moa::test::stopSharedXvfb(); }
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so it is not deleted here.
const auto* const kXvfbEnv = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

// Clicks its own link 150 ms after loading, so the test sees the load complete first and then a
// navigation that the page started.
const char* kPage = R"(<!doctype html><html><body><a id="next" href="/other.html">next</a>
<script>window.addEventListener('load', function () {
  setTimeout(function () { document.getElementById('next').click(); }, 150); });</script></body></html>)";
// Tries two ways out 100 ms after loading: a new window, and a click on a link to a local file.
const char* kPopups = R"(<!doctype html><html><body>popups
<script>window.addEventListener('load', function () { setTimeout(function () {
  window.open('/other.html', '_blank');
  var a = document.createElement('a'); a.href = 'file:///etc/hostname'; document.body.appendChild(a); a.click();
}, 100); });</script></body></html>)";
const char* kOther = "<!doctype html><html><body>other</body></html>";

// The handlers capture this object's address, so it must stay in place for as long as the view can
// send events.
struct Seen {
  std::vector<std::string> changing, changed, complete, errors;
  std::vector<int> codes;
  void attach(WebView& v) {
    v.on(webevents::kLocationChanging,
         [this](Event& e) { changing.push_back(static_cast<WebLocationEvent&>(e).location); });
    v.on(webevents::kLocationChanged,
         [this](Event& e) { changed.push_back(static_cast<WebLocationEvent&>(e).location); });
    v.on(webevents::kLoadComplete,
         [this](Event& e) { complete.push_back(static_cast<WebLocationEvent&>(e).location); });
    v.on(webevents::kLoadError, [this](Event& e) {
      // Address and code are pushed together, so errors[i] and codes[i] describe the same failure.
      errors.push_back(static_cast<WebErrorEvent&>(e).location);
      codes.push_back(static_cast<WebErrorEvent&>(e).code);
    });
  }
};

class WebKitViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!sharedXvfb(why)) GTEST_SKIP() << why;
    ASSERT_TRUE(server.start());
    server.addFile("/page.html", kPage, "text/html; charset=utf-8");
    server.addFile("/popups.html", kPopups, "text/html; charset=utf-8");
    server.addFile("/other.html", kOther, "text/html; charset=utf-8");
    // The window setting belongs to no particular view, so it is cleared here in case another test
    // left one behind.
    setWebKitWindow(NativeWindow{}, "");
    view = makeWebKitView(loop);
    seen.attach(*view);
    view->setViewport(Rect{0, 0, 640, 480});
  }
  void TearDown() override {
    if (view) view->release();
    view.reset();
    runFor(loop, 50);  // lets the released widgets go
    server.stop();
  }
  bool requested(const std::string& path) const {
    for (auto& p : server.requestedPaths()) {
      if (p == path) return true;
    }
    return false;
  }

  RealClock clock;
  Loop loop{clock};
  LoopbackHttpServer server;
  WebViewPtr view;
  Seen seen;
};

}  // namespace

TEST_F(WebKitViewTest, LoadsALocalPageAndALinkInItIsCancelledByLocationChanging) {
  // Seen was attached first and records the event as well; preventing the default is what cancels
  // the navigation.
  view->on(webevents::kLocationChanging, [](Event& e) { e.preventDefault(); });
  std::string page = server.url("/page.html");
  view->load(page);
  ASSERT_TRUE(runUntil(
      loop, [&] { return !seen.complete.empty() || !seen.errors.empty(); }, 20000));
  ASSERT_EQ(seen.complete, (std::vector<std::string>{page}));
  EXPECT_EQ(seen.changed, (std::vector<std::string>{page}));
  EXPECT_TRUE(seen.changing.empty());  // our own load is not asked about
  ASSERT_TRUE(runUntil(
      loop, [&] { return !seen.changing.empty(); }, 5000));
  EXPECT_EQ(seen.changing.front(), server.url("/other.html"));
  // Gives a navigation that was not stopped after all time to reach the server or change the
  // location.
  runFor(loop, 500);
  EXPECT_EQ(seen.changed.size(), 1u);
  EXPECT_EQ(view->location(), page);
  EXPECT_FALSE(requested("/other.html"));
}

TEST_F(WebKitViewTest, RedirectsOfItsOwnLoadAreFollowedUnasked) {
  server.addRedirect("/moved", server.url("/other.html"));
  // Would cancel the redirect if the view asked about it, so arriving at the target shows that it
  // did not ask.
  view->on(webevents::kLocationChanging, [](Event& e) { e.preventDefault(); });
  view->load(server.url("/moved"));
  ASSERT_TRUE(runUntil(
      loop, [&] { return !seen.complete.empty() || !seen.errors.empty(); }, 20000));
  EXPECT_EQ(seen.complete, (std::vector<std::string>{server.url("/other.html")}));
  EXPECT_TRUE(seen.changing.empty());
  EXPECT_EQ(view->location(), server.url("/other.html"));
}

TEST_F(WebKitViewTest, ALinkThatIsNotCancelledNavigates) {
  view->load(server.url("/page.html"));
  // Two completions are expected: the page itself, then the target of the link it clicks.
  ASSERT_TRUE(runUntil(
      loop, [&] { return seen.complete.size() >= 2 || !seen.errors.empty(); }, 20000));
  EXPECT_EQ(seen.changing, (std::vector<std::string>{server.url("/other.html")}));
  EXPECT_EQ(seen.complete.back(), server.url("/other.html"));
  EXPECT_EQ(view->location(), server.url("/other.html"));
}

TEST_F(WebKitViewTest, RefusedPortAndNonHttpAddressesReportLoadErrors) {
  view->load("file:///etc/hostname");
  ASSERT_TRUE(runUntil(
      loop, [&] { return !seen.errors.empty(); }, 2000));
  // An address that is not HTTP is refused with code 0, unlike the -1 that a load running out of
  // time gives.
  EXPECT_EQ(seen.codes.front(), 0);
  std::string refused = "http://127.0.0.1:" + std::to_string(moa::test::closedPort()) + "/";
  view->load(refused);
  double start = clock.now();
  ASSERT_TRUE(runUntil(
      loop, [&] { return seen.errors.size() >= 2; }, 15000));
  EXPECT_EQ(seen.errors.back(), refused);
  // Well under the 30000 ms load timeout, so the error has to come from the refused connection and
  // not from that timeout.
  EXPECT_LT(clock.now() - start, 10000);
  // A port the engine will not even try (it shows a blank page instead).
  setWebKitLoadTimeout(1500);
  view->load("http://127.0.0.1:1/");
  // The result is kept so that the normal timeout is back in place before an assertion can leave
  // the test; the setting would otherwise carry over to later tests.
  bool reported = runUntil(
      loop, [&] { return seen.errors.size() >= 3; }, 8000);
  setWebKitLoadTimeout(30000);
  ASSERT_TRUE(reported);
  EXPECT_EQ(seen.errors.back(), "http://127.0.0.1:1/");
  EXPECT_TRUE(seen.complete.empty());
}

TEST_F(WebKitViewTest, AServerThatStopsAnsweringGivesALoadError) {
  server.setRule([](const std::string& path) { return path == "/hang.html" ? Mode::Hang : Mode::Serve; });
  setWebKitLoadTimeout(1500);
  view->load(server.url("/hang.html"));
  bool reported = runUntil(
      loop, [&] { return !seen.errors.empty(); }, 8000);
  setWebKitLoadTimeout(30000);
  ASSERT_TRUE(reported);
  EXPECT_EQ(seen.codes.front(), -1);
  // More time after the error, to show that neither a late completion nor a second error follows
  // it.
  runFor(loop, 200);
  EXPECT_TRUE(seen.complete.empty());
  EXPECT_EQ(seen.errors.size(), 1u);
}

TEST_F(WebKitViewTest, NeverOpensNewWindowsOrLocalFiles) {
  view->load(server.url("/popups.html"));
  ASSERT_TRUE(runUntil(
      loop, [&] { return !seen.complete.empty(); }, 20000));
  runFor(loop, 800);
  EXPECT_FALSE(requested("/other.html"));
  // rfind with position 0 matches only at the start, so this checks that each address offered
  // begins with "http" and the file link was never offered.
  for (auto& c : seen.changing) EXPECT_EQ(c.rfind("http", 0), 0u) << c;
  EXPECT_EQ(view->location(), server.url("/popups.html"));
}

TEST_F(WebKitViewTest, ReleaseInsideItsOwnHandler) {
  // Captures a plain pointer: a shared one in a handler stored by the view would make the view own
  // itself. The fixture's member keeps it alive until the reset below.
  view->on(webevents::kLocationChanged, [v = view.get()](Event&) { v->release(); });
  view->load(server.url("/other.html"));
  ASSERT_TRUE(runUntil(
      loop, [&] { return view->released(); }, 20000));
  view.reset();
  runFor(loop, 300);
  // The release came at the location change, before the load completed, so a completion must not
  // follow.
  EXPECT_TRUE(seen.complete.empty());
  EXPECT_EQ(seen.changed.size(), 1u);
}

TEST_F(WebKitViewTest, StaysOverTheApplicationWindowsRectangle) {
  struct Frame {
    int x = 100, y = 50, w = 800, h = 600;
    bool known = true;
  };
  // Shared with the callback, so changing its fields later moves, hides or shows the pretended
  // application window without installing a new one.
  auto frame = std::make_shared<Frame>();
  NativeWindow window;
  window.frame = [frame](int& x, int& y, int& w, int& h) {
    x = frame->x, y = frame->y, w = frame->w, h = frame->h;
    return frame->known;
  };
  setWebKitWindow(window, "");
  view->setViewport(Rect{10, 20, 300, 200});
  view->load(server.url("/other.html"));
  ASSERT_TRUE(runUntil(
      loop, [&] { return !seen.complete.empty(); }, 20000));
  // The view follows the window in its own time, so the rectangle is waited for, up to 3 s, and
  // not read just once.
  auto at = [&](int ex, int ey, int ew, int eh) {
    return runUntil(
        loop,
        [&] {
          int x, y, w, h;
          return webKitViewScreenRect(*view, x, y, w, h) && x == ex && y == ey && w == ew && h == eh;
        },
        3000);
  };
  // The window's origin plus the viewport's: 100 + 10 = 110 and 50 + 20 = 70, with the size
  // unchanged.
  EXPECT_TRUE(at(110, 70, 300, 200));
  frame->x = 200, frame->y = 120;  // the application window moved
  EXPECT_TRUE(at(210, 140, 300, 200));
  view->setViewport(Rect{0, 0, 400, 300});
  EXPECT_TRUE(at(200, 120, 400, 300));
  frame->known = false;  // minimised: hidden until known again
  EXPECT_TRUE(runUntil(
      loop,
      [&] {
        int x, y, w, h;
        // A false result is how the query tells that the view is not shown.
        return !webKitViewScreenRect(*view, x, y, w, h);
      },
      3000));
  frame->known = true;
  EXPECT_TRUE(at(200, 120, 400, 300));
  view->setViewport(Rect{0, 0, 0, 0});  // an empty rectangle hides it
  EXPECT_TRUE(runUntil(
      loop,
      [&] {
        int x, y, w, h;
        return !webKitViewScreenRect(*view, x, y, w, h);
      },
      3000));
  setWebKitWindow(NativeWindow{}, "");
}

TEST_F(WebKitViewTest, AViewportInStagePixelsGoesThroughTheHostsMapping) {
  NativeWindow window;
  window.frame = [](int& x, int& y, int& w, int& h) {
    x = 100, y = 50, w = 800, h = 600;
    return true;
  };
  // The stage shown at half its size, 40 pixels in from the window's left edge.
  window.stageToWindow = [](const Rect& r) { return Rect{40 + r.x / 2, r.y / 2, r.width / 2, r.height / 2}; };
  setWebKitWindow(window, "");
  // Horizontally 40 + 20 / 2 = 50, plus the window's 100, gives 150; vertically 40 / 2 = 20, plus
  // 50, gives 70. The size halves to 300x200.
  view->setViewport(Rect{20, 40, 600, 400});
  view->load(server.url("/other.html"));
  ASSERT_TRUE(runUntil(
      loop, [&] { return !seen.complete.empty(); }, 20000));
  EXPECT_TRUE(runUntil(
      loop,
      [&] {
        int x, y, w, h;
        return webKitViewScreenRect(*view, x, y, w, h) && x == 150 && y == 70 && w == 300 && h == 200;
      },
      3000));
  setWebKitWindow(NativeWindow{}, "");
}

// The windows mapped on the test's X server that have this size (xdotool lists them).
int mappedWindowsOfSize(int w, int h) {
  std::string cmd =
      "for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do "
      "xdotool getwindowgeometry $id; done";
  FILE* p = popen(cmd.c_str(), "r");
  // -1 equals neither of the counts the test looks for, 1 and 0, so a command that could not be
  // started cannot pass for a result.
  if (!p) return -1;
  std::string out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  std::string size = "Geometry: " + std::to_string(w) + "x" + std::to_string(h);
  int n = 0;
  for (std::size_t at = out.find(size); at != std::string::npos; at = out.find(size, at + 1)) ++n;
  return n;
}

TEST_F(WebKitViewTest, ReleasingTheLastViewTakesItsWindowOffTheScreen) {
  if (moa::test::findProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
  // An unusual size, so that the count picks out this view's window.
  view->setViewport(Rect{0, 0, 613, 419});
  view->load(server.url("/other.html"));
  ASSERT_TRUE(runUntil(
      loop, [&] { return !seen.complete.empty() || !seen.errors.empty(); }, 20000));
  // The window has to be seen on the screen first; otherwise finding none after the release would
  // prove nothing.
  ASSERT_TRUE(runUntil(
      loop, [&] { return mappedWindowsOfSize(613, 419) == 1; }, 5000));
  view->release();
  view.reset();
  // No other view is left to pump GTK: the window must go all the same.
  runFor(loop, 100);
  EXPECT_EQ(mappedWindowsOfSize(613, 419), 0);
}

#else
TEST(WebKitViewTest, Unavailable) {
  GTEST_SKIP() << "built without WebKitGTK 4.1";
}
#endif
