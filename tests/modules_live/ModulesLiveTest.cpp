// The video, event and sign-up modules hosted as the players host them, against real peers on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/Modules.h"
#include "content/event/event.h"
#include "content/video/video.h"
#include "content/webview/sign.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/io/AssetFiles.h"
#include "platform/loader/ContentLoader.h"
#include "platform/loader/HostEvent.h"
#include "platform/media/BackendModule.h"
#include "platform/media/Media.h"
#include "platform/net/Hosts.h"
#include "platform/net/curl/CurlImageDownloader.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "tests/media/HlsFixture.h"
#include "tests/net/TestImages.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Process.h"
#include "tests/support/RealLoop.h"

namespace {

using namespace platform;
using moa::test::LoopbackHttpServer;
using moa::test::runFor;
using moa::test::runUntil;
using moa::test::sharedXvfb;

// Hosts the packaged modules on a stage through ContentLoader and runs them with the native
// backends against loopback servers. A test first sets the process-wide state a module relies on
// (hosts, media backend, image downloader), then calls open(), which loads the module and starts
// it, and finally taps buttons and counts the close and launch events that come back. That order
// matters, because a module starts as soon as its load completes. TearDown() unloads the content
// before it takes the backends and the other global settings away.
const std::string kAssets = std::string(MOA_BINARY_DIR) + "/assets";

// A module loaded from the packaged tree onto a stage, started as a player starts it.
class LiveModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kAssets + "/modules/video.mod")) GTEST_SKIP() << "no packaged asset tree";
    sound::initialise(sound::Backend::Headless);
    AssetFiles::setCurrent(std::make_shared<AssetFiles>(kAssets));
    setBackendModuleDir(MOA_MEDIA_MODULE_DIR);
    moa::registerModules(registry);
  }
  void TearDown() override {
    // Unloading comes first and the loop then runs for a moment, so the module winds down while
    // its backends are still installed. The loader is null if the test was skipped or never opened
    // a module.
    if (loader) loader->unload();
    runFor(loop, 100);
    stage->removeChildren();
    installMediaBackend({});
    ImageDownloader::install(nullptr);
    Hosts::setCurrent(Hosts{});
    AssetFiles::setCurrent(nullptr);
  }

  // Returns null when nothing loaded within 5 s or when the content is not a Root, so callers
  // assert on the result. The wait inside uses EXPECT because an ASSERT can only return from a
  // void function.
  template <class Root>
  std::shared_ptr<Root> open(const std::string& stem, const std::string& query) {
    loader = std::make_shared<ContentLoader>(ModulePath::kFolder, &registry);
    stage->addChild(loader);
    loader->on(events::kComplete, [this](Event&) {
      auto root = loader->content();
      // The counters are hooked up before contentsStart(), so a close or launch requested during
      // the start is counted too.
      root->on(HostEvent::kCloseContent, [this](Event&) { ++closes; });
      root->on(HostEvent::kLaunchContent, [this](Event&) { ++launches; });
      if (root->declaresMain()) {
        root->setMain(stage);
        root->contentsStart();
      }
    });
    loader->load(ModulePath::build(stem, query));
    EXPECT_TRUE(runUntil(
        loop, [&] { return loader->content() != nullptr; }, 5000))
        << stem;
    return std::dynamic_pointer_cast<Root>(loader->content());
  }
  // Presses and releases at the centre of the bounds: a button at (100, 50) sized 40x20 is tapped
  // at (120, 60).
  void tap(const DisplayObject& o) {
    Rect b = o.getBounds(nullptr);
    pointer.press(b.x + b.width / 2, b.y + b.height / 2);
    pointer.release(b.x + b.width / 2, b.y + b.height / 2);
  }

  RealClock clock;
  Loop loop{clock};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(1920, 1080);
  // Refers to the stage, so it has to be declared after it.
  PointerInput pointer{*stage};
  ModuleRegistry registry;
  std::shared_ptr<ContentLoader> loader;
  int closes = 0;
  int launches = 0;
};

// The video module on libmpv: an ffmpeg stream under the streaming path of the service.
TEST_F(LiveModuleTest, VideoPlaysToItsEndPanelReplaysAndLeaves) {
  std::string why;
  const auto* hls = moa::test::hlsStream(why, 3);
  if (!hls) GTEST_SKIP() << why;
  moa::test::TempDir root;
  // Mirrors the service's streaming path on disk. It ends in the T/T_1.mp4 given in the module's
  // query, and here that last part is a directory holding the playlist and its segments.
  std::string dir = root.path() + "/hlsmedia/_definst_/mp4:hlsmedia/VOVIDIRARI/T/T_1.mp4";
  std::filesystem::create_directories(dir);
  for (const auto& f : std::filesystem::directory_iterator(hls->dir)) {
    std::filesystem::copy_file(f.path(), dir + "/" + f.path().filename().string());
  }
  LoopbackHttpServer server(root.path());
  ASSERT_TRUE(server.start());
  Hosts hosts;
  hosts.stream = "http://127.0.0.1:" + std::to_string(server.port());
  Hosts::setCurrent(hosts);
  NativeMediaOptions o;
  o.audioOutput = "null";
  installMediaBackend(nativeMediaBackend(o));

  auto v = open<moa::videoplayer::video>("video", "url=T/T_1.mp4&type=1");
  ASSERT_TRUE(v);
  auto panel = v->getChildByName("con_mc");
  ASSERT_TRUE(runUntil(
      loop, [&] { return v->m_bIscomplete || v->left(); }, 20000));
  ASSERT_FALSE(v->left()) << "the stream did not play";
  EXPECT_TRUE(panel->visible());
  EXPECT_NEAR(v->_duration, 3, 0.3);
  auto picture = v->child<Container>("contents")->getChildByName("picture");
  ASSERT_TRUE(picture);

  tap(*std::dynamic_pointer_cast<Container>(panel)->getChildByName("con_replay"));
  EXPECT_FALSE(panel->visible());
  ASSERT_TRUE(runUntil(
      loop, [&] { return v->_media_position > 0.5 && !v->m_bIscomplete; }, 10000));
  tap(*v->getChildByName("btnOut"));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(v->stream());
  server.stop();
}

class LiveBannerTest : public LiveModuleTest {
 protected:
  void SetUp() override {
    LiveModuleTest::SetUp();
    // A skip in the base class returns only from that method, so this one has to check for it
    // before going on.
    if (IsSkipped()) return;
    ASSERT_TRUE(server.start());
    Hosts hosts;
    hosts.resource = "http://127.0.0.1:" + std::to_string(server.port());
    Hosts::setCurrent(hosts);
    ImageDownloader::install(std::make_shared<CurlImageDownloader>(loop));
  }
  void TearDown() override {
    // The page and its downloader go before the server they may still be talking to.
    LiveModuleTest::TearDown();
    server.stop();
  }
  std::shared_ptr<Container> holder(moa::eventpage::event& page) { return page.child<Container>("loadClip"); }
  void tapButton(moa::eventpage::event& page, const char* name) {
    tap(*page.child<Container>("mcEventTitleBar")->getChildByName(name));
  }

  const std::string path = moa::eventpage::event::kBannerPath;
  LoopbackHttpServer server;
};

TEST_F(LiveBannerTest, ABannerThatIsNotSixteenByNineFillsTheDesignSpace) {
  server.addFile(path, moa::test::pngBytes(400, 400, 0xFF22AA44u), "image/png");
  auto page = open<moa::eventpage::event>("event", "");
  ASSERT_TRUE(page);
  ASSERT_TRUE(runUntil(
      loop, [&] { return page->loadedImage() != nullptr; }, 10000));
  // Measured in the holder's coordinates. The 400x400 picture is stretched by 4.8 across and 2.7
  // down to fill 1920x1080, and its proportions are not kept.
  Rect b = page->loadedImage()->getBounds(holder(*page).get());
  EXPECT_DOUBLE_EQ(b.width, 1920);
  EXPECT_DOUBLE_EQ(b.height, 1080);
  tapButton(*page, "mcEvent");
  EXPECT_EQ(launches, 1);
}

TEST_F(LiveBannerTest, FailedDownloadsLeaveTheHolderEmptyAndTheButtonsWorking) {
  // A seed that cannot be opened reads as an empty string, which the check at the start of each
  // round catches.
  auto seed = [](const std::string& name) {
    std::ifstream in(std::string(MOA_SOURCE_DIR) + "/tests/fuzz/seeds/download/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string png = moa::test::pngBytes(40, 40, 0xFF22AA44u);
  // The first two cases hold a good picture and let the server's mode spoil the answer; the others
  // are served normally and are damaged in themselves.
  struct Case {
    const char* what;
    std::string bytes;
    LoopbackHttpServer::Mode mode;
  } cases[] = {
      {"not found", png, LoopbackHttpServer::Mode::NotFound},
      {"wrong bytes", png, LoopbackHttpServer::Mode::WrongBytes},
      // Damaged pictures: a fatal error after a warning, data ending inside the scan or before one, a
      // text chunk claiming 1.6 GB.
      {"fatal JPEG error after a warning", seed("sos-then-undefined-huffman.jpg"),
       LoopbackHttpServer::Mode::Serve},
      {"JPEG ending inside its scan", seed("truncated-scan.jpg"), LoopbackHttpServer::Mode::Serve},
      {"arithmetic-coded JPEG ending inside its scan", seed("arith-cut-in-scan.jpg"),
       LoopbackHttpServer::Mode::Serve},
      {"progressive JPEG ending before a scan", seed("progressive-cut-at-scan.jpg"),
       LoopbackHttpServer::Mode::Serve},
      {"PNG claiming a 1.6 GB text chunk", seed("text-chunk-1.6gb.png"), LoopbackHttpServer::Mode::Serve},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.bytes.empty());
    // The declared type stays image/png for the JPEG seeds as well, so the header does not match
    // their bytes.
    server.addFile(path, c.bytes, "image/png");
    server.setMode(c.mode);
    // The counter belongs to the fixture and would otherwise add up over the cases.
    closes = 0;
    auto page = open<moa::eventpage::event>("event", "");
    ASSERT_TRUE(page);
    ASSERT_TRUE(runUntil(
        loop, [&] { return !page->downloading(); }, 10000));
    EXPECT_EQ(holder(*page)->numChildren(), 0);
    tapButton(*page, "mcClose");
    EXPECT_EQ(closes, 1);
    loader->unload();
    runFor(loop, 50);
  }
}

TEST_F(LiveBannerTest, AClosedPageCancelsADownloadThatHangs) {
  server.setMode(LoopbackHttpServer::Mode::Hang);
  auto page = open<moa::eventpage::event>("event", "");
  ASSERT_TRUE(page);
  ASSERT_TRUE(runUntil(
      loop, [&] { return server.requestCount() > 0; }, 5000));
  EXPECT_TRUE(page->downloading());
  page->backKey();
  EXPECT_EQ(closes, 1);
  // Checked without running the loop in between: closing has to cancel the download at once.
  EXPECT_FALSE(page->downloading());
  // Time for a late answer to turn up, which must not put anything into the holder.
  runFor(loop, 200);
  EXPECT_EQ(holder(*page)->numChildren(), 0);
}

#ifdef MOA_HAVE_WEBKIT
// The X server the web view needs goes with the program's tests.
class XvfbEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { moa::test::stopSharedXvfb(); }
};
// GoogleTest owns the environment from here on and calls its TearDown() after the tests.
const auto* const kXvfbEnv = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

TEST_F(LiveModuleTest, SignUpPageIsRequestedAsTheServiceExpectsAndItsLinksGoNowhere) {
  std::string why;
  if (!sharedXvfb(why)) GTEST_SKIP() << why;
  LoopbackHttpServer server;
  ASSERT_TRUE(server.start());
  // Clicks its own link 100 ms after loading; the 1500 ms run below leaves ample time for that
  // navigation to show up as a request.
  server.addFile("/event/trial.do",
                 R"(<!doctype html><html><body><a id="go" href="/other.html">other</a>
<script>window.addEventListener('load', function () {
  setTimeout(function () { document.getElementById('go').click(); }, 100); });</script></body></html>)",
                 "text/html; charset=utf-8");
  server.addFile("/other.html", "<!doctype html><html><body>other</body></html>", "text/html");
  Hosts hosts;
  hosts.web = "http://127.0.0.1:" + std::to_string(server.port());
  Hosts::setCurrent(hosts);
  installMediaBackend(nativeMediaBackend(NativeMediaOptions{}));

  auto page = open<moa::webview::sign>("sign", "name=%EB%B0%95%EC%83%88%EB%A1%AC&age=05&area=02&type=B");
  ASSERT_TRUE(page);
  ASSERT_TRUE(runUntil(
      loop, [&] { return server.requestCount() > 0; }, 20000));
  runFor(loop, 1500);
  auto paths = server.requestedTargets();
  ASSERT_FALSE(paths.empty());
  // age=05 arrives as childAgeCode=05 and area=02 as partCode=02, type is passed on, and the name
  // is not part of the request.
  EXPECT_EQ(paths.front(), "/event/trial.do?type=B&childAgeCode=05&partCode=02");
  for (const auto& p : paths) EXPECT_NE(p, "/other.html") << "a link in the page navigated";
  ASSERT_TRUE(page->webView());
  tap(*page->child<Container>("mcWebviewTitleBar")->getChildByName("mcClose"));
  EXPECT_EQ(closes, 1);
  // Closing drops the web view at once, before the loop runs again.
  EXPECT_FALSE(page->webView());
  server.stop();
}
#endif

}  // namespace
