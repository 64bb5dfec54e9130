// The libmpv stream player against an HLS stream made by ffmpeg and served on loopback.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"
#include "platform/media/fake/FakeVideoStream.h"
#include "platform/media/mpv/MpvVideoStream.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"
#include "tests/media/HlsFixture.h"
#include "tests/media/StreamRecorder.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/Process.h"
#include "tests/support/RealLoop.h"

using namespace platform;
using moa::test::LoopbackHttpServer;
using moa::test::runFor;
using moa::test::runUntil;
using moa::test::StreamRecorder;
using Mode = LoopbackHttpServer::Mode;

namespace {

// Drives the libmpv stream on a real-time loop and checks what a listener hears (playlist, time,
// state, end and error events) and whether frames reach an attached picture. The fixture serves an
// ffmpeg-made HLS directory over loopback; make() builds a stream, hooks the recorder up to it and
// gives it a picture, and waitFor() then turns the loop until a condition holds. Tests alternate
// between a call on the stream and a spell of running the loop, then compare the recorder's counts
// with ones taken earlier. Streams are released before the server stops.
class MpvStream : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    hls = moa::test::hlsStream(why);
    // A skip here leaves server and stream null, and TearDown() still runs after it, which is why
    // that method tests both pointers.
    if (!hls) GTEST_SKIP() << why;
    server = std::make_unique<LoopbackHttpServer>(hls->dir);
    ASSERT_TRUE(server->start());
  }
  void TearDown() override {
    // The stream goes first, while its server still answers. Some tests have already released it
    // and left this member set, so a second release() has to be harmless.
    if (stream) stream->release();
    stream.reset();
    if (server) server->stop();
  }

  // Forces the null audio output whatever the caller put in the options. The recorder is attached
  // before anything is loaded, so it misses no event. The result and the member share one stream:
  // both must be reset before it can be destroyed, and a stream made earlier should be released
  // before this is called again.
  VideoStreamPtr make(MpvStreamOptions o = {}) {
    o.audioOutput = "null";
    stream = makeMpvVideoStream(loop, o);
    rec.attach(*stream);
    picture = std::make_shared<VideoPicture>(160, 120, true);
    stream->attachPicture(picture);
    return stream;
  }

  // The limit is in real milliseconds because the loop runs on a RealClock. False means the time
  // ran out, so callers assert on the result.
  bool waitFor(const std::function<bool()>& done, double ms = 10000) { return runUntil(loop, done, ms); }

  const moa::test::HlsStream* hls = nullptr;
  std::unique_ptr<LoopbackHttpServer> server;
  RealClock clock;
  // The loop is built from the clock, so the clock has to be declared before it.
  Loop loop{clock};
  VideoStreamPtr stream;
  VideoPicturePtr picture;
  StreamRecorder rec;
};

}  // namespace

TEST_F(MpvStream, PlaysPausesSeeksAndEndsWithReports) {
  auto s = make();
  s->load(server->url("/playlist.m3u8"));
  // Waiting for either outcome ends the wait as soon as a load fails, and the next assertion then
  // prints the number of errors.
  ASSERT_TRUE(waitFor([&] { return rec.playlists > 0 || !rec.errors.empty(); }));
  ASSERT_EQ(rec.playlists, 1) << "errors: " << rec.errors.size();
  ASSERT_EQ(rec.levels.size(), 1u);
  EXPECT_EQ(rec.startLevel, 0);
  EXPECT_NEAR(rec.levels[0].duration, hls->seconds, 0.3);
  EXPECT_EQ(rec.levels[0].width, 320);
  // Loading alone does not start playback; the stream stays idle until play().
  EXPECT_EQ(s->state(), videostate::kIdle);

  // Taken before play() as the baseline: a higher version later shows that pixels were written to
  // the bitmap.
  uint64_t version = picture->bitmapData()->version();
  s->play(0);
  ASSERT_TRUE(waitFor([&] { return s->state() == videostate::kPlaying; }));
  EXPECT_TRUE(rec.sawState(videostate::kPlayingBuffering));
  // Reports: at least 10 a second, positions moving forward, the duration of the stream.
  int times = rec.times;
  double from = rec.position;
  runFor(loop, 1000);
  EXPECT_GE(rec.times - times, 10);
  EXPECT_GT(rec.position, from + 0.5);
  EXPECT_NEAR(rec.duration, hls->seconds, 0.3);
  // Frames reached the picture, opaque.
  EXPECT_GT(picture->bitmapData()->version(), version);
  // The centre of the 160x120 picture; shifting right by 24 leaves the alpha byte of the 32-bit
  // pixel.
  EXPECT_EQ(picture->bitmapData()->getPixel32(80, 60) >> 24, 0xFFu);

  // A seek while playing plays on from there.
  s->seek(4.0);
  // The upper bound rejects a seek that lands far past its target. The state is waited for
  // separately, since a seek while playing goes through buffering first.
  ASSERT_TRUE(waitFor([&] { return s->position() >= 4.0 && s->position() < 4.6; }, 5000)) << s->position();
  ASSERT_TRUE(waitFor([&] { return s->state() == videostate::kPlaying; }, 5000));

  s->pause();
  ASSERT_TRUE(waitFor([&] { return s->state() == videostate::kPaused; }, 2000));
  // Lets the pause settle before the position is sampled. The 400 ms that follow would move a
  // playing stream by about 0.4 s, well over the 0.05 allowed.
  runFor(loop, 150);
  double held = s->position();
  runFor(loop, 400);
  EXPECT_NEAR(s->position(), held, 0.05);

  s->seek(3.0);  // paused: stays paused, moves there
  // The position was at least 4.0 when the pause was asked for, so only the seek can bring it near
  // 3.0.
  ASSERT_TRUE(waitFor([&] { return std::fabs(s->position() - 3.0) < 0.1; }, 5000)) << s->position();
  EXPECT_EQ(s->state(), videostate::kPaused);

  s->resume();
  ASSERT_TRUE(waitFor([&] { return s->state() == videostate::kPlaying; }, 5000));
  ASSERT_TRUE(waitFor([&] { return rec.ends > 0; }, 10000));
  EXPECT_EQ(s->state(), videostate::kIdle);
  EXPECT_NEAR(s->position(), hls->seconds, 0.3);
  EXPECT_TRUE(rec.errors.empty());
  // The order of what was said.
  auto& log = rec.log;
  // front() and back() on an empty vector are undefined, so the test has to stop here if nothing
  // was logged.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "playlist");
  EXPECT_EQ(log.back(), "state IDLE");

  // After the end: play again from the start.
  s->play(0);
  ASSERT_TRUE(waitFor([&] { return s->state() == videostate::kPlaying; }, 5000));
  runFor(loop, 300);
  // The ended run stood near the full duration, so a position under 2.0 shows that play(0) went
  // back to the start.
  EXPECT_LT(s->position(), 2.0);
}

TEST_F(MpvStream, FailuresToLoadGiveTheirCodes) {
  struct Case {
    const char* name;
    Mode mode;
    std::string url;  // "" : the served playlist
    int code;
  } cases[] = {
      {"missing playlist", Mode::Serve, "/missing/playlist.m3u8", videoerror::kPlaylistLoad},
      {"404", Mode::NotFound, "", videoerror::kPlaylistLoad},
      {"not a playlist", Mode::WrongBytes, "", videoerror::kPlaylistInvalid},
      {"server stops answering", Mode::Hang, "", videoerror::kPlaylistLoad},
      {"refused port", Mode::Serve, "http://127.0.0.1:1/playlist.m3u8", videoerror::kPlaylistLoad},
      {"not http", Mode::Serve, "file:///etc/hostname", videoerror::kPlaylistLoad},
  };
  // The cases share one server, so the mode is set anew in each round; otherwise the hanging mode
  // would carry over to the cases after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->setMode(c.mode);
    // Assigned in place, so the recorder keeps its address. That matters because its handlers
    // capture a pointer to it.
    rec = StreamRecorder{};
    MpvStreamOptions o;
    // Short limits, so that the server that never answers yields its error within the 5000 ms
    // checked below.
    o.networkTimeoutSec = 1;
    o.loadTimeoutMs = 2000;
    auto s = make(o);
    // An empty address means the served playlist, a leading slash means a path on the test server,
    // and anything else is used as it stands.
    std::string url = c.url.empty()     ? server->url("/playlist.m3u8")
                      : c.url[0] == '/' ? server->url(c.url)
                                        : c.url;
    double start = clock.now();
    s->load(url);
    ASSERT_TRUE(waitFor([&] { return !rec.errors.empty(); }, 8000));
    // Compares the whole vector, so a second error reported by then fails too.
    EXPECT_EQ(rec.errors, (std::vector<int>{c.code}));
    EXPECT_EQ(rec.playlists, 0);
    EXPECT_LT(clock.now() - start, 5000);
    // Release is timed on its own: it must return within 2 s even after a connection that hung.
    double t = clock.now();
    s->release();
    EXPECT_LT(clock.now() - t, 2000) << "release took too long";
  }
}

TEST_F(MpvStream, ASecondLoadReplacesTheFirst) {
  auto s = make();
  s->load(server->url("/missing/playlist.m3u8"));
  // Follows with no turn of the loop in between, so the first load is still pending. The 300 ms
  // run below gives its failure time to show up if it were not dropped.
  s->load(server->url("/playlist.m3u8"));
  ASSERT_TRUE(waitFor([&] { return rec.playlists > 0 || !rec.errors.empty(); }));
  runFor(loop, 300);
  EXPECT_EQ(rec.playlists, 1);
  EXPECT_TRUE(rec.errors.empty());
  EXPECT_NEAR(rec.levels.at(0).duration, hls->seconds, 0.3);
}

TEST_F(MpvStream, ReleaseInsideItsOwnHandlerStopsEverything) {
  auto s = make();
  s->on(videoevents::kState, [&](Event& e) {
    // Releases the stream in the middle of dispatching its own event; the two shared pointers held
    // by the test keep the object alive through that.
    if (static_cast<StateEvent&>(e).state == videostate::kPlaying) stream->release();
  });
  s->load(server->url("/playlist.m3u8"));
  s->play(0);  // asked for while loading: plays once loaded
  ASSERT_TRUE(waitFor([&] { return s->released(); }));
  std::size_t said = rec.log.size();
  int times = rec.times;
  runFor(loop, 500);
  EXPECT_EQ(rec.log.size(), said);
  EXPECT_EQ(rec.times, times);
  // Both owners let go here, so the stream is gone while the loop still has work to run.
  stream.reset();
  s.reset();
  runFor(loop, 100);  // posts that were on the way find nothing
}

// Stopping mpv takes hundreds of milliseconds: the release hands the player to a thread of its own and
// returns; nothing reaches the stream or its picture afterwards, and the player is destroyed after all.
TEST_F(MpvStream, ReleaseDoesNotWaitForThePlayerToBeDestroyed) {
  auto s = make();
  s->on(videoevents::kPlaylistLoaded, [&](Event&) { stream->play(0); });
  s->load(server->url("/playlist.m3u8"));
  ASSERT_TRUE(waitFor([&] { return s->state() == videostate::kPlaying; }));
  runFor(loop, 200);
  // Without frames already delivered, the unchanged counts checked below would prove nothing.
  ASSERT_GT(mpvFrameStats(*s).frames, 0u);

  holdMpvReleases(true);  // the destroying thread waits: a release that waited for it would not return
  // The counters take no stream and so cover players of earlier tests as well; only differences
  // from this snapshot mean anything.
  MpvReleaseStats before = mpvReleaseStats();
  s->release();
  MpvReleaseStats after = mpvReleaseStats();
  EXPECT_EQ(after.queued, before.queued + 1);
  EXPECT_EQ(after.destroyed, before.destroyed);

  // The player is still alive and playing, yet nothing is delivered.
  std::size_t said = rec.log.size();
  int times = rec.times;
  uint64_t version = picture->bitmapData()->version();
  uint64_t frames = mpvFrameStats(*s).frames;
  runFor(loop, 400);
  EXPECT_EQ(rec.log.size(), said);
  EXPECT_EQ(rec.times, times);
  EXPECT_EQ(picture->bitmapData()->version(), version);
  EXPECT_EQ(mpvFrameStats(*s).frames, frames);

  // Only EXPECT checks stand between the hold and this line: an ASSERT would return early and
  // leave the destroying thread held for the tests that follow.
  holdMpvReleases(false);
  stream.reset();
  s.reset();
  // At least one more, not exactly one: a player left from an earlier test may be destroyed in the
  // same stretch.
  EXPECT_TRUE(waitFor([&] { return mpvReleaseStats().destroyed >= before.destroyed + 1; }, 10000));
  runFor(loop, 50);  // posts that were on the way find nothing
}

TEST_F(MpvStream, SegmentsThatStopArrivingGiveASegmentError) {
  MpvStreamOptions o;
  o.networkTimeoutSec = 1;
  o.stallTimeoutMs = 1500;
  auto s = make(o);
  // The first segment, seg0.ts, still arrives, so playback can begin and then has to run dry.
  server->setRule([](const std::string& path) {
    return path == "/seg1.ts" || path == "/seg2.ts" ? Mode::Hang : Mode::Serve;
  });
  s->on(videoevents::kPlaylistLoaded, [&](Event&) { stream->play(0); });
  s->load(server->url("/playlist.m3u8"));
  ASSERT_TRUE(waitFor([&] { return !rec.errors.empty() || rec.ends > 0; }, 15000));
  // Either the stall is reported, or the demuxer gives up on the segments and the stream ends early.
  if (!rec.errors.empty()) {
    EXPECT_EQ(rec.errors.front(), videoerror::kSegmentLoad);
  } else {
    // Little more than the one segment served; the local playlist further down lists these
    // segments at 2.0 s each.
    EXPECT_LT(s->position(), 2.5);
  }
}

TEST(MpvStreamVariants, MasterPlaylistGivesItsQualityLevelsAndTheStartLevel) {
  std::string why;
  const auto* hls = moa::test::hlsVariants(why);
  if (!hls) GTEST_SKIP() << why;
  LoopbackHttpServer server(hls->dir);
  ASSERT_TRUE(server.start());
  RealClock clock;
  Loop loop(clock);
  MpvStreamOptions o;
  o.audioOutput = "null";
  auto s = makeMpvVideoStream(loop, o);
  StreamRecorder rec;
  rec.attach(*s);
  auto picture = std::make_shared<VideoPicture>(160, 120, true);
  s->attachPicture(picture);
  s->load(server.url("/master.m3u8"));
  ASSERT_TRUE(runUntil(
      loop, [&] { return rec.playlists > 0 || !rec.errors.empty(); }, 10000));
  ASSERT_EQ(rec.playlists, 1);
  ASSERT_EQ(rec.levels.size(), 2u);
  for (const auto& l : rec.levels) EXPECT_NEAR(l.duration, hls->seconds, 0.3);
  // A sum does not depend on the order in which the levels are listed: 320 + 160 and 160 + 320
  // both give 480.
  EXPECT_EQ(rec.levels[0].width + rec.levels[1].width, 320 + 160);
  // The recorder starts with -1, which must not reach the index on the next line.
  ASSERT_GE(rec.startLevel, 0);
  EXPECT_EQ(rec.levels[rec.startLevel].width, 320);  // the player starts with the best variant
  s->play(0);
  EXPECT_TRUE(runUntil(
      loop, [&] { return s->state() == videostate::kPlaying; }, 10000));
  s->release();
  server.stop();
}

TEST_F(MpvStream, APlaylistCannotReachLocalFiles) {
  // The playlist itself comes over HTTP and only its segments are file addresses. They name files
  // that exist, so a missing file cannot be the reason that no frame appears.
  std::string local = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-PLAYLIST-TYPE:VOD\n";
  for (int i = 0; i < 3; ++i)
    local += "#EXTINF:2.0,\nfile://" + hls->dir + "/seg" + std::to_string(i) + ".ts\n";
  local += "#EXT-X-ENDLIST\n";
  server->addFile("/local.m3u8", local, "application/vnd.apple.mpegurl");
  auto s = make();
  uint64_t version = picture->bitmapData()->version();
  s->on(videoevents::kPlaylistLoaded, [&](Event&) { stream->play(0); });
  s->load(server->url("/local.m3u8"));
  // The result is ignored on purpose: whether an error, an end or neither is reported, the test is
  // about the picture staying untouched.
  runUntil(
      loop, [&] { return !rec.errors.empty() || rec.ends > 0; }, 5000);
  runFor(loop, 500);
  EXPECT_EQ(picture->bitmapData()->version(), version) << "a frame was read from a local file";
  EXPECT_FALSE(rec.sawState(videostate::kPlaying));
}

// The fake that the modules' tests use says what the real player says, in the same order.
TEST_F(MpvStream, TheFakeTellsTheSameStoryAsTheRealPlayer) {
  // One script for both players. The wait is passed in because the real loop has to run through
  // the time while the virtual one is simply advanced. The last wait, 3000 ms, covers the final
  // second after the seek and the end reports. The log is returned as a copy.
  auto story = [&](VideoStream& s, StreamRecorder& r, const std::function<void(double)>& wait) {
    s.play(0);
    wait(1000);
    s.pause();
    wait(300);
    s.resume();
    wait(500);
    s.seek(hls->seconds - 1.0);
    wait(3000);
    return r.log;
  };
  auto real = make();
  real->load(server->url("/playlist.m3u8"));
  ASSERT_TRUE(waitFor([&] { return rec.playlists > 0; }));
  auto realLog = story(*real, rec, [&](double ms) { runFor(loop, ms); });

  VirtualClock vclock;
  Loop vloop(vclock);
  FakeVideoStream::Script script;
  script.duration = hls->seconds;
  auto fake = std::make_shared<FakeVideoStream>(script);
  StreamRecorder frec;
  frec.attach(*fake);
  fake->load("https://h.example/playlist.m3u8");
  vloop.advance(100);
  auto fakeLog = story(*fake, frec, [&](double ms) { vloop.advance(ms); });
  fake->release();
  EXPECT_EQ(realLog, fakeLog);
  // Spelled out so that both players cannot drift together. Resuming goes straight to PLAYING,
  // while the seek passes through PLAYING_BUFFERING again.
  EXPECT_EQ(fakeLog, (std::vector<std::string>{"playlist", "state PLAYING_BUFFERING", "state PLAYING",
                                               "state PAUSED", "state PLAYING", "state PLAYING_BUFFERING",
                                               "state PLAYING", "end", "state IDLE"}));
}

// An option this libmpv does not know is only a log line, so nothing else would show it.
TEST(MpvStreamOptions, EveryOptionThePlayerSetsIsAccepted) {
  std::string logged;
  // Capturing starts before the player is made, since its options are set during creation, and
  // stops before the string it writes to goes out of scope.
  log::captureInto(&logged);
  RealClock clock;
  Loop loop(clock);
  MpvStreamOptions o;
  o.audioOutput = "null";
  auto s = makeMpvVideoStream(loop, o);
  s->release();
  log::captureInto(nullptr);
  EXPECT_EQ(logged.find("rejected"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("unavailable"), std::string::npos) << logged;
}

// Where no sound card answers, the sound library's own complaints and the player's are not printed on
// the terminal: the first failure is one warning of the program's log, the rest are at debug.
TEST_F(MpvStream, WithoutASoundCardTheAudioFailuresAreOneWarningAndTheRestDebug) {
  if (sound::outputDeviceFound()) GTEST_SKIP() << "this machine has a sound card or a sound server";
  moa::test::TempDir dir;
  std::string errFile = dir.path() + "/stderr.txt";
  std::fflush(stderr);
  // Descriptor 2 itself is redirected, because the sound library prints to it without going
  // through the program's log. The copy kept here is what restores it later.
  int saved = dup(2);
  int file = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(file, 0);
  dup2(file, 2);
  close(file);
  std::string logged;
  log::Level level = log::level();
  log::setLevel(log::Level::Debug);
  log::captureInto(&logged, false);
  MpvStreamOptions o;
  o.audioOutput = "alsa";
  // Built by hand because make() would replace the audio output with the null one. The members are
  // still used, so TearDown() releases this stream too.
  stream = makeMpvVideoStream(loop, o);
  rec.attach(*stream);
  picture = std::make_shared<VideoPicture>(160, 120, true);
  stream->attachPicture(picture);
  stream->load(server->url("/playlist.m3u8"));
  // The outcome is kept in a variable and asserted only after the log and stderr are restored;
  // leaving earlier would keep the terminal redirected for the rest of the run.
  bool played = waitFor([&] { return rec.playlists > 0 || !rec.errors.empty(); }) && rec.playlists > 0;
  if (played) {
    stream->play(0);
    played = waitFor([&] { return stream->state() == videostate::kPlaying; });
  }
  log::captureInto(nullptr);
  log::setLevel(level);
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  ASSERT_TRUE(played) << logged;
  std::ifstream in(errFile);
  std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  // Counts occurrences by searching again from one character past each match.
  auto count = [&](const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = logged.find(what); at != std::string::npos; at = logged.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("[warn] video: videos play without sound"), 1u) << logged;
  EXPECT_EQ(count("[warn] mpv: ao"), 0u) << logged;
  EXPECT_GE(count("[debug] video: ALSA"), 1u) << logged;
}
