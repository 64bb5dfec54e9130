// The scripted stream on the virtual clock: what the video module's tests rely on.
#include <gtest/gtest.h>

#include "platform/media/Media.h"
#include "platform/media/fake/FakeVideoStream.h"
#include "platform/media/fake/FakeWebView.h"
#include "platform/sound/Mixer.h"
#include "platform/time/Loop.h"
#include "tests/media/StreamRecorder.h"

using namespace platform;
using moa::test::StreamRecorder;

namespace {

class FakeStream : public ::testing::Test {
 protected:
  // Declared before the loop, which is built from it.
  VirtualClock clock;
  Loop loop{clock};
  // Every stream made here reports to the same recorder, so in a test with two streams their
  // events end up in one log.
  std::shared_ptr<FakeVideoStream> make(FakeVideoStream::Script s = {}) {
    auto v = std::make_shared<FakeVideoStream>(s);
    rec.attach(*v);
    return v;
  }
  StreamRecorder rec;
};

}  // namespace

TEST_F(FakeStream, PlaysThroughInOrderWithReportsAtTheFixedRate) {
  FakeVideoStream::Script s;
  s.duration = 3;
  auto v = make(s);
  auto picture = std::make_shared<VideoPicture>(64, 36);
  v->attachPicture(picture);
  v->load("https://h.example/a/playlist.m3u8");
  // load() reports nothing by itself; the playlist event comes once the loop moves on.
  EXPECT_EQ(rec.playlists, 0);
  loop.advance(100);
  ASSERT_EQ(rec.playlists, 1);
  EXPECT_DOUBLE_EQ(rec.levels.at(0).duration, 3);
  EXPECT_EQ(v->state(), videostate::kIdle);
  v->play(0);
  EXPECT_EQ(v->state(), videostate::kPlayingBuffering);
  // Playback passes through a buffering state first, and the picture gets its first frame after
  // that.
  loop.advance(200);
  EXPECT_EQ(v->state(), videostate::kPlaying);
  EXPECT_EQ(picture->bitmapData()->getPixel32(10, 10), FakeVideoStream::kFrameColor);
  int before = rec.times;
  loop.advance(1000);
  EXPECT_GE(rec.times - before, 10);
  // With the 1200 ms already run this makes 4200 ms since play(), enough for buffering plus the 3
  // seconds of the stream.
  loop.advance(3000);
  EXPECT_EQ(rec.ends, 1);
  EXPECT_EQ(v->state(), videostate::kIdle);
  EXPECT_DOUBLE_EQ(rec.position, 3);
  // Time reports are counted in rec.times and not logged, which keeps this list short and exact.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"playlist", "state PLAYING_BUFFERING", "state PLAYING", "end",
                                               "state IDLE"}));
  // After the end it can seek and play again.
  v->play(0);
  loop.advance(500);
  EXPECT_EQ(v->state(), videostate::kPlaying);
  EXPECT_LT(v->position(), 1);
}

TEST_F(FakeStream, PauseHoldsThePositionAndSeekMovesIt) {
  auto v = make();
  v->load("https://h.example/p.m3u8");
  loop.advance(100);
  v->play(0);
  // About 100 ms of these go to buffering, which leaves the position near 1.0. The tolerance
  // allows for the step between position updates.
  loop.advance(1100);
  v->pause();
  double at = v->position();
  EXPECT_NEAR(at, 1.0, 0.06);
  loop.advance(2000);
  EXPECT_DOUBLE_EQ(v->position(), at);
  EXPECT_EQ(v->state(), videostate::kPaused);
  v->seek(7.5);  // paused: stays paused
  loop.advance(300);
  EXPECT_EQ(v->state(), videostate::kPaused);
  EXPECT_DOUBLE_EQ(rec.position, 7.5);
  v->resume();
  loop.advance(500);
  // Resuming costs no new buffering: 7.5 plus the 500 ms just run gives 8.0.
  EXPECT_NEAR(v->position(), 8.0, 0.06);
  EXPECT_EQ(v->calls(), (std::vector<std::string>{"load https://h.example/p.m3u8", "play 0", "pause",
                                                  "seek 7.5", "resume"}));
}

TEST_F(FakeStream, VolumeFollowsTheMasterVolumeAndTheMute) {
  auto v = make();
  v->setVolume(0.5);
  // What the stream applies is its own volume times the master volume, or 0 while muted: 0.5 x 1 =
  // 0.5, then 0.5 x 0.5 = 0.25, muted 0, unmuted 0.25 again, and 0.5 once the master is back at 1.
  // The first figure needs the master volume to be 1 when the test starts.
  Mixer::setMasterVolume(0.5);
  v->setMuted(true);
  v->setMuted(false);
  Mixer::setMasterVolume(1);
  v->release();
  Mixer::setMasterVolume(0.3);  // a released stream no longer follows
  // The master volume is shared by the whole process, so it is left at 1 for the tests that
  // follow.
  Mixer::setMasterVolume(1);
  EXPECT_EQ(v->calls(), (std::vector<std::string>{"volume 0.5", "volume 0.25", "volume 0", "volume 0.25",
                                                  "volume 0.5", "release"}));
}

TEST_F(FakeStream, PlayAskedForWhileLoadingStartsOnceLoaded) {
  auto v = make();
  v->load("https://h.example/p.m3u8");
  // Asked for before the playlist is there, the request is kept with its start position and
  // carried out after the playlist event.
  v->play(2);
  loop.advance(400);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"playlist", "state PLAYING_BUFFERING", "state PLAYING"}));
  EXPECT_GE(v->position(), 2.0);
}

TEST_F(FakeStream, ScriptedFailureAndReleaseInsideItsOwnHandler) {
  FakeVideoStream::Script s;
  s.failCode = videoerror::kPlaylistLoad;
  auto v = make(s);
  // Captures a raw pointer because the stream owns its listeners: a shared pointer in here would
  // make it own itself and never be freed.
  v->on(videoevents::kError, [p = v.get()](Event&) { p->release(); });
  v->load("https://h.example/missing.m3u8");
  loop.advance(1000);
  EXPECT_EQ(rec.errors, (std::vector<int>{2}));
  EXPECT_TRUE(v->released());

  auto w = make();
  w->on(videoevents::kPlaylistLoaded, [p = w.get()](Event&) { p->release(); });
  w->load("https://h.example/ok.m3u8");
  loop.advance(100);
  w->play(0);  // ignored after release
  // Taken after the release, so any report during the next 2 seconds would raise the count.
  int times = rec.times;
  loop.advance(2000);
  EXPECT_EQ(rec.times, times);
  // The call list records what was asked, even when a released stream does nothing with it.
  EXPECT_EQ(w->calls().back(), "play 0");
}

TEST_F(FakeStream, ManualModeOnlyRecordsAndSendsWhatTheTestSays) {
  FakeVideoStream::Script s;
  s.autoRun = false;
  auto v = make(s);
  // With autoRun off, load() is recorded but starts nothing. The send and set calls below deliver
  // their events at once, without the loop.
  v->load("https://h.example/x.m3u8");
  loop.advance(1000);
  EXPECT_EQ(rec.playlists, 0);
  v->sendPlaylistNow({{1, 2, 3, 125.4}}, 0);
  v->setStateNow(videostate::kPlaying);
  v->sendTimeNow(124.4, 125.4);
  v->sendErrorNow(3);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"playlist", "state PLAYING", "error 3"}));
  EXPECT_DOUBLE_EQ(rec.position, 124.4);
}

TEST(MediaBackendTest, FakeBackendAndNoBackend) {
  VirtualClock clock;
  Loop loop(clock);
  // An empty backend still yields streams and views. Their loads fail through the usual error
  // events, so callers need no special case.
  installMediaBackend({});
  StreamRecorder rec;
  auto none = createVideoStream();
  rec.attach(*none);
  none->load("https://h.example/a.m3u8");
  loop.advance(100);
  EXPECT_EQ(rec.errors, (std::vector<int>{videoerror::kPlaylistLoad}));
  bool viewFailed = false;
  auto view = createWebView();
  view->on(webevents::kLoadError, [&](Event&) { viewFailed = true; });
  view->load("https://h.example/");
  loop.advance(10);
  EXPECT_TRUE(viewFailed);

  installMediaBackend(fakeMediaBackend());
  auto s = createVideoStream();
  EXPECT_EQ(FakeVideoStream::last(), s);
  auto w = createWebView();
  EXPECT_EQ(FakeWebView::last(), w);
  // The backend is process-wide, so the fake one is not left installed for other tests.
  installMediaBackend({});
}

TEST_F(FakeStream, APictureShowsOneStreamUntilCleared) {
  auto a = make();
  auto b = make();
  auto pic = std::make_shared<VideoPicture>(8, 8, true);
  EXPECT_TRUE(pic->smoothing());
  a->attachPicture(pic);
  EXPECT_EQ(pic->stream(), a);
  // Attaching moves the picture: the link is dropped on the first stream's side as well as changed
  // on the picture's.
  b->attachPicture(pic);
  EXPECT_EQ(a->picture(), nullptr);
  EXPECT_EQ(pic->stream(), b);
  b->load("https://h.example/b.m3u8");
  loop.advance(100);
  b->play(0);
  loop.advance(300);
  EXPECT_EQ(pic->bitmapData()->getPixel32(3, 3), FakeVideoStream::kFrameColor);
  // Clears the pixels and the link on both sides. The seek below would otherwise paint a new frame
  // into the picture.
  pic->clear();
  EXPECT_EQ(pic->bitmapData()->getPixel32(3, 3), 0u);
  EXPECT_EQ(b->picture(), nullptr);
  EXPECT_EQ(pic->stream(), nullptr);
  b->seek(1);
  loop.advance(300);
  EXPECT_EQ(pic->bitmapData()->getPixel32(3, 3), 0u);
}

TEST_F(FakeStream, ReportsComeWithTheFramesWhileFramesComeAndAtTheIntervalOtherwise) {
  FakeVideoStream::Script s;
  s.duration = 30;
  s.frameMs = 40;
  auto v = make(s);
  auto picture = std::make_shared<VideoPicture>(16, 9);
  v->attachPicture(picture);
  v->load("https://h.example/f.m3u8");
  loop.advance(100);
  v->play(0);
  loop.advance(500);
  ASSERT_EQ(v->state(), videostate::kPlaying);
  // Gives the times between neighbouring reports from index `from` on. It starts one later, so the
  // step from the report before the window is left out: 25 reports give 24 gaps.
  auto gaps = [&](std::size_t from) {
    std::vector<double> g;
    for (std::size_t i = from + 1; i < rec.reportTimes.size(); ++i)
      g.push_back(rec.reportTimes[i] - rec.reportTimes[i - 1]);
    return g;
  };
  std::size_t from = rec.reportTimes.size();
  uint64_t frames = v->framesShown();
  loop.advance(1000);
  // One frame every 40 ms makes 25 in 1000 ms. Each brings its own report, so no interval report
  // may slip in between.
  EXPECT_EQ(v->framesShown() - frames, 25u);
  EXPECT_EQ(rec.reportTimes.size() - from, 25u) << "one report with each frame";
  EXPECT_EQ(gaps(from), std::vector<double>(24, 40.0));
  // Paused, no frames: a report once no frame has come for the gap, then at the interval.
  double lastFrame = rec.reportTimes.back();
  v->pause();
  from = rec.reportTimes.size();
  loop.advance(1000);
  EXPECT_EQ(v->framesShown() - frames, 25u);
  ASSERT_GT(rec.reportTimes.size(), from);
  // The first report after pausing waits for kFrameGapMs without a frame. Only then does the
  // steady interval take over.
  EXPECT_DOUBLE_EQ(rec.reportTimes[from] - lastFrame, VideoStream::kFrameGapMs);
  std::vector<double> paused = gaps(from);
  EXPECT_GE(paused.size(), 15u);
  // The expected list takes its length from the measured one, so this checks every gap without
  // fixing their number.
  EXPECT_EQ(paused, std::vector<double>(paused.size(), VideoStream::kReportIntervalMs));
}
