// Image downloads against a real HTTP server on loopback, and the fake downloader.
#include <gtest/gtest.h>

#include <optional>

#include "platform/net/curl/CurlImageDownloader.h"
#include "platform/net/fake/FakeImageDownloader.h"
#include "platform/time/Loop.h"
#include "tests/net/TestImages.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RealLoop.h"

using namespace platform;
using moa::test::LoopbackHttpServer;
using Mode = LoopbackHttpServer::Mode;

namespace {

// Collects what one download reports. Both callbacks add to calls, so a download that reported
// twice, or reported both an image and a failure, would show as 2 and not be hidden by an
// overwritten field.
struct Outcome {
  BitmapDataPtr image;
  std::optional<DownloadFailure> failure;
  int calls = 0;
  bool ended() const { return calls > 0; }
};

// Runs the curl downloader against a server in the same process. gtest builds a new fixture for
// each test, so a mode, a limit or a redirect set in one test does not carry over to the next.
class CurlDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    server.addFile("/banner.png", moa::test::pngBytes(64, 48, 0xFFAA5500), "image/png");
    // One pixel wider than 4096 but only 2 high, so the file stays small and it is the width that
    // gets it refused, not the number of bytes.
    server.addFile("/wide.png", moa::test::pngBytes(4097, 2, 0xFF000000), "image/png");
    server.addFile("/page.html", "<html><body>not an image</body></html>", "text/html");
    // Downloads are PNG or JPEG only: a GIF is refused before any decoder sees it.
    server.addFile("/anim.gif",
                   std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff,\x00\x00\x00"
                               "\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                               35),
                   "image/gif");
  }

  // Both callbacks write through a reference to out, so out has to stay alive until the download
  // has ended or its handle has been closed.
  std::shared_ptr<Closable> fetch(const std::string& url, Outcome& out) {
    return downloader.download(
        url,
        [&out](BitmapDataPtr b) {
          out.image = std::move(b);
          ++out.calls;
        },
        [&out](const DownloadFailure& f) {
          out.failure = f;
          ++out.calls;
        });
  }

  // Drives the loop until the outcome has ended or ms have passed. Running out of time records a
  // failure but does not stop the calling test, which is why callers assert on image or failure
  // before they dereference it.
  void wait(Outcome& out, double ms = 10000) {
    EXPECT_TRUE(moa::test::runUntil(
        loop, [&] { return out.ended(); }, ms));
  }

  // The order of these members matters: the loop is built on the clock and the downloader on the
  // loop. Members are destroyed in reverse, so the downloader goes first, while its loop still
  // exists.
  RealClock clock;
  Loop loop{clock};
  LoopbackHttpServer server;
  CurlImageDownloader downloader{loop};
};

}  // namespace

TEST_F(CurlDownload, ServedPngArrivesAsPixelsOnTheLoop) {
  Outcome out;
  auto handle = fetch(server.url("/banner.png"), out);
  EXPECT_FALSE(out.ended());  // never inside download()
  wait(out);
  ASSERT_TRUE(out.image) << (out.failure ? out.failure->message : "");
  EXPECT_EQ(out.image->width(), 64);
  EXPECT_EQ(out.image->height(), 48);
  EXPECT_EQ(out.image->getPixel32(10, 10), 0xFFAA5500u);
  // Keeps the loop running after the first report, so that a second one would be counted before
  // calls is checked.
  moa::test::runFor(loop, 50);
  EXPECT_EQ(out.calls, 1);
  EXPECT_EQ(downloader.active(), 0u);
}

// In the rows that ask for /banner.png the path names a good image, so the failure comes from the
// server mode alone. The rows in Serve mode fail because of the path.
TEST_F(CurlDownload, EachBadAnswerFailsWithItsKind) {
  struct Case {
    const char* path;
    Mode mode;
    DownloadFailure::Kind kind;
  } cases[] = {
      {"/missing.png", Mode::Serve, DownloadFailure::Kind::Http},
      {"/banner.png", Mode::NotFound, DownloadFailure::Kind::Http},
      {"/banner.png", Mode::Oversize, DownloadFailure::Kind::TooLarge},
      {"/banner.png", Mode::OversizeUndeclared, DownloadFailure::Kind::TooLarge},
      {"/banner.png", Mode::WrongBytes, DownloadFailure::Kind::NotAnImage},
      {"/page.html", Mode::Serve, DownloadFailure::Kind::NotAnImage},
      {"/anim.gif", Mode::Serve, DownloadFailure::Kind::NotAnImage},
      {"/wide.png", Mode::Serve, DownloadFailure::Kind::ImageTooBig},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + std::string(" mode ") + std::to_string(static_cast<int>(c.mode)));
    server.setMode(c.mode);
    // A new Outcome for each row: with one left over from the row before, calls would already be
    // above 0 and wait would return at once.
    Outcome out;
    auto handle = fetch(server.url(c.path), out);
    wait(out);
    EXPECT_FALSE(out.image);
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(out.failure->kind, c.kind) << toString(out.failure->kind) << ": " << out.failure->message;
    // Both Http rows are 404 answers, one for a path the server does not have and one forced by
    // the mode on a path it has.
    if (c.kind == DownloadFailure::Kind::Http) {
      EXPECT_EQ(out.failure->httpStatus, 404);
    }
  }
}

TEST_F(CurlDownload, HangingServerTimesOutWithinTheLimit) {
  DownloadLimits limits;
  // The three times are staggered: the download gives up after 400 ms, the test accepts anything
  // under 3000 ms, and wait allows 5000 ms. A slow machine still passes, while a download that
  // ignored the limit does not.
  limits.timeoutMs = 400;
  downloader.setLimits(limits);
  server.setMode(Mode::Hang);
  Outcome out;
  double start = clock.now();
  auto handle = fetch(server.url("/banner.png"), out);
  wait(out, 5000);
  ASSERT_TRUE(out.failure);
  EXPECT_EQ(out.failure->kind, DownloadFailure::Kind::Timeout);
  EXPECT_LT(clock.now() - start, 3000);
}

TEST_F(CurlDownload, RefusedPortAndNonHttpAddressesFail) {
  // The first row is a well-formed HTTP address on a port where normally nothing listens, so it
  // fails as Network. The others are refused for the address itself.
  struct Case {
    std::string url;
    DownloadFailure::Kind kind;
  } cases[] = {
      {"http://127.0.0.1:1/banner.png", DownloadFailure::Kind::Network},
      {"file:///etc/hostname", DownloadFailure::Kind::BadUrl},
      {"ftp://127.0.0.1/x.png", DownloadFailure::Kind::BadUrl},
      {"", DownloadFailure::Kind::BadUrl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    Outcome out;
    auto handle = fetch(c.url, out);
    // An address that is refused outright must also report from the loop, so the caller has its
    // handle before any callback runs.
    EXPECT_FALSE(out.ended());
    wait(out);
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(out.failure->kind, c.kind);
  }
}

TEST_F(CurlDownload, RedirectsAreFollowedWithinLimitsAndOnlyToHttp) {
  server.addRedirect("/moved.png", server.url("/banner.png"));
  server.addRedirect("/to-file.png", "file:///etc/hostname");
  server.addRedirect("/loop-a.png", server.url("/loop-b.png"));
  server.addRedirect("/loop-b.png", server.url("/loop-a.png"));
  // The outcome named loop hides the fixture's loop inside this test. wait(loop) still works
  // because wait is a member and drives the fixture's own loop. All three downloads run together,
  // so waiting for one also moves the others on.
  Outcome moved, toFile, loop;
  auto h1 = fetch(server.url("/moved.png"), moved);
  auto h2 = fetch(server.url("/to-file.png"), toFile);
  auto h3 = fetch(server.url("/loop-a.png"), loop);
  wait(moved);
  wait(toFile);
  wait(loop);
  ASSERT_TRUE(moved.image);
  EXPECT_EQ(moved.image->width(), 64);
  ASSERT_TRUE(toFile.failure);
  // A redirect to a file address fails with the same kind as asking for that address directly.
  EXPECT_EQ(toFile.failure->kind, DownloadFailure::Kind::BadUrl) << toFile.failure->message;
  ASSERT_TRUE(loop.failure);
  EXPECT_EQ(loop.failure->kind, DownloadFailure::Kind::Network) << loop.failure->message;
  int loopRequests = 0;
  // rfind with position 0 is a prefix test, and its result adds 0 or 1: "/loop-a.png" adds 1,
  // "/moved.png" adds 0.
  for (auto& p : server.requestedPaths()) loopRequests += p.rfind("/loop-", 0) == 0;
  // The first request plus one for each redirect allowed: a limit of 5 would give 6 requests.
  EXPECT_EQ(loopRequests, 1 + downloader.limits().maxRedirects);
}

TEST_F(CurlDownload, CancelledDownloadCallsNothingAndFreesTheTransfer) {
  server.setMode(Mode::Hang);
  Outcome out;
  auto handle = fetch(server.url("/banner.png"), out);
  // Gives the transfer time to get under way, so that the close below cancels a running download.
  // The active count of 1 confirms it.
  moa::test::runFor(loop, 100);
  EXPECT_EQ(downloader.active(), 1u);
  handle->close();
  // Closing the same handle a second time must do nothing.
  handle->close();
  EXPECT_EQ(downloader.active(), 0u);
  // A served download cancelled before its completion turn never reports either.
  server.setMode(Mode::Serve);
  Outcome out2;
  auto handle2 = fetch(server.url("/banner.png"), out2);
  handle2->close();
  moa::test::runFor(loop, 300);
  EXPECT_EQ(out.calls, 0);
  EXPECT_EQ(out2.calls, 0);
  // Cancelled once the bytes have arrived, while a large image decodes: still nothing.
  server.addFile("/huge.png", moa::test::pngBytes(4096, 4096, 0xFF000000), "image/png");
  Outcome out3;
  auto handle3 = fetch(server.url("/huge.png"), out3);
  // True once the server has recorded the request for the large image, the earliest sign the test
  // has that the transfer is moving.
  auto requested = [&] {
    for (auto& p : server.requestedPaths()) {
      if (p == "/huge.png") return true;
    }
    return false;
  };
  EXPECT_TRUE(moa::test::runUntil(loop, requested, 2000));
  moa::test::runFor(loop, 30);
  // How fast the image arrives and decodes depends on the machine. If the download ended before
  // the close, a report is correct, so the check for no calls applies only when the close came
  // first.
  bool endedBefore = out3.ended();
  handle3->close();
  moa::test::runFor(loop, 300);
  if (!endedBefore) {
    EXPECT_EQ(out3.calls, 0);
  }
  EXPECT_EQ(downloader.active(), 0u);
  // Closing a finished download's handle later touches no other download.
  Outcome out4, out5;
  auto handle4 = fetch(server.url("/banner.png"), out4);
  wait(out4);
  auto handle5 = fetch(server.url("/banner.png"), out5);
  // The fifth download is already under way here, so a finished handle that still pointed at a
  // live transfer would cancel it and the wait below would fail.
  handle4->close();
  wait(out5);
  EXPECT_TRUE(out5.image);
}

TEST_F(CurlDownload, HandlerMayStartAndCancelOtherDownloads) {
  server.setMode(Mode::Serve);
  Outcome second, third;
  // Started before the first download, so thirdHandle is already set when the first handler closes
  // it.
  std::shared_ptr<Closable> thirdHandle = fetch(server.url("/banner.png"), third);
  std::shared_ptr<Closable> secondHandle;
  auto first = downloader.download(
      server.url("/banner.png"),
      [&](BitmapDataPtr) {
        thirdHandle->close();
        secondHandle = fetch(server.url("/banner.png"), second);
      },
      [](const DownloadFailure&) { FAIL(); });
  // The second download is started only inside the first handler, so this wait also proves that
  // the handler ran.
  wait(second);
  EXPECT_TRUE(second.image);
  moa::test::runFor(loop, 100);
  EXPECT_LE(third.calls, 1);  // it may have ended before the first handler ran; never twice
}

TEST(FakeDownload, ServesFailsHoldsAndCancels) {
  // Time moves only when the test advances the loop, so nothing here depends on real delays.
  VirtualClock clock;
  Loop loop(clock);
  FakeImageDownloader fake;
  auto img = std::make_shared<BitmapData>(4, 4, 0xFFFFFFFF);
  fake.serve("https://r.example/a.png", img);
  fake.fail("https://r.example/b.png", {DownloadFailure::Kind::Timeout, 0, "slow"});
  BitmapDataPtr got;
  std::optional<DownloadFailure::Kind> kindB, kindC;
  auto a = fake.download(
      "https://r.example/a.png", [&](BitmapDataPtr b) { got = b; }, nullptr);
  auto b =
      fake.download("https://r.example/b.png", nullptr, [&](const DownloadFailure& f) { kindB = f.kind; });
  auto c =
      fake.download("https://r.example/c.png", nullptr, [&](const DownloadFailure& f) { kindC = f.kind; });
  // Like the real downloader, the fake reports nothing inside download().
  EXPECT_FALSE(got);
  loop.advance(1);
  EXPECT_EQ(got, img);
  EXPECT_EQ(kindB, DownloadFailure::Kind::Timeout);
  // Address c was given neither an image nor a failure, and such an address answers as an Http
  // failure.
  EXPECT_EQ(kindC, DownloadFailure::Kind::Http);

  fake.setHold(true);
  bool called = false;
  auto d = fake.download(
      "https://r.example/a.png", [&](BitmapDataPtr) { called = true; }, nullptr);
  loop.advance(100);
  // With the hold on, a request stays pending however far the loop advances, even for an address
  // that has an image.
  EXPECT_EQ(fake.pending(), 1u);
  d->close();
  // The held request was closed first, so delivering must not call its handler.
  fake.deliver();
  loop.advance(1);
  EXPECT_FALSE(called);
  EXPECT_EQ(fake.cancelled(), 1);
  // Requests are counted when made, whatever becomes of them: a, b, c, then the cancelled second
  // request for a.
  EXPECT_EQ(fake.requests().size(), 4u);
}

TEST(NoDownloader, FailsAsUnavailable) {
  VirtualClock clock;
  Loop loop(clock);
  // With no downloader installed, current() must still return one that can be called, and the
  // failure reaches the caller through the loop.
  ImageDownloader::install(nullptr);
  std::optional<DownloadFailure::Kind> kind;
  auto h = ImageDownloader::current().download("https://x.example/a.png", nullptr,
                                               [&](const DownloadFailure& f) { kind = f.kind; });
  loop.advance(1);
  EXPECT_EQ(kind, DownloadFailure::Kind::Unavailable);
}
