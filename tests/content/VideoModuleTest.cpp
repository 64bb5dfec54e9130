/*
 * Drives the video module through a fake stream and a simulated pointer and clock, and checks how
 * it picks an address, plays, seeks, ends and leaves. A test opens the module either from the
 * shell, with a query, or from a hub, with a path and menu key, then sends playlists, states,
 * times and errors through the stream it created. Results are read from the stream's call log, the
 * module's fields and its display parts. The stream's default script and last instance are shared
 * statics, so they are set before opening and put back afterwards. The final test lets the stream
 * run by itself and counts drawn frames.
 */
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "HostedModule.h"
#include "content/video/video.h"
#include "platform/log/Log.h"
#include "platform/media/BackendModule.h"
#include "platform/media/MediaModules.h"
#include "platform/media/VideoEvents.h"
#include "platform/media/fake/FakeVideoStream.h"
#include "platform/render/StageRenderer.h"

namespace contenttest {
namespace {

using moa::videoplayer::video;

// Everything before the video's own path; the full address is this, then the path, then
// "/playlist.m3u8".
const std::string kPrefix = "https://stream.test/hlsmedia/_definst_/mp4:hlsmedia/VOVIDIRARI/";

// Holds the module and its stream together: a test sends events into s and reads the effects from
// v, or sends input to v and reads the calls that reached s.
class VideoModuleTest : public HostedModuleTest {
 protected:
  // The script copy is taken before autoRun is switched off, so TearDown can restore the original.
  // With autoRun off, the tests supply the playlist, states and times themselves, which makes the
  // number and order of reports exact.
  void SetUp() override {
    HostedModuleTest::SetUp();
    if (IsSkipped()) return;
    saved = FakeVideoStream::defaultScript();
    FakeVideoStream::defaultScript().autoRun = false;
    FakeVideoStream::setLast(nullptr);
  }
  // The script and the last stream outlive a test, so both are reset here; otherwise the next test
  // would start with this one's settings or find its stream.
  void TearDown() override {
    FakeVideoStream::defaultScript() = saved;
    FakeVideoStream::setLast(nullptr);
    HostedModuleTest::TearDown();
  }

  // The module as the shell's video player opens it.
  void openFromShell(const std::string& query = "url=PK/PK_3.MP4&type=1") {
    v = host<video>("video", query);
    ASSERT_TRUE(v);
    // The module creates its stream while it is being hosted, so the newest fake stream is the one
    // it plays through.
    s = FakeVideoStream::last();
    ASSERT_TRUE(s);
  }
  // The module as a study hub opens it: path by setLoadFile, menu key in mainfilename.
  void openFromHub(const std::string& path, const std::string& menuKey = "0") {
    // An empty path skips setLoadFile altogether, which leaves the module to choose its default
    // video. The menu key is set in either case.
    v = host<video>("video", "", true, [&](video& root) {
      if (!path.empty()) root.setLoadFile(path);
      root.fields().set("mainfilename", menuKey);
    });
    ASSERT_TRUE(v);
    s = FakeVideoStream::last();
    ASSERT_TRUE(s);
  }
  // The playlist of one level of `duration` and the state "PLAYING".
  void playing(double duration) {
    // The playlist goes first because it carries the duration that seeking and the end rule depend
    // on; the state alone would leave the length unknown.
    s->sendPlaylistNow({QualityLevel{0, 1920, 1080, duration}}, 0);
    s->setStateNow(platform::videostate::kPlaying);
  }
  // Compares whole log entries, arguments included: "seek 124" matches a seek to 124 and not one
  // to 124.5.
  bool called(const std::string& call) const {
    const auto& c = s->calls();
    return std::find(c.begin(), c.end(), call) != c.end();
  }
  // Gives null both when the control bar is missing and when it has no such child, so callers that
  // need the part must check it.
  std::shared_ptr<DisplayObject> part(const std::string& name) const {
    auto bar = v->child<Container>("controlset");
    return bar ? bar->getChildByName(name) : nullptr;
  }
  // The "?" stands for a missing or non-text part, so a comparison with a time text fails with a
  // readable message and nothing null is dereferenced.
  std::string text(const std::string& name) const {
    auto t = std::dynamic_pointer_cast<TextField>(part(name));
    return t ? t->text() : "?";
  }
  bool endPanelShown() const { return v->getChildByName("con_mc")->visible(); }
  void tapNamed(const std::shared_ptr<DisplayObject>& o) {
    ASSERT_TRUE(o);
    tap(*o);
  }

  // The default script as it was before the test changed it.
  FakeVideoStream::Script saved;
  std::shared_ptr<video> v;
  std::shared_ptr<FakeVideoStream> s;
};

TEST(VideoPaths, StreamAddressesAndRefusedPaths) {
  Hosts hosts;
  hosts.stream = "http://127.0.0.1:8080";
  Hosts::setCurrent(hosts);
  EXPECT_EQ(video::streamAddress("PK/PK_3.MP4").value(),
            "http://127.0.0.1:8080/hlsmedia/_definst_/mp4:hlsmedia/VOVIDIRARI/PK/PK_3.MP4/playlist.m3u8");
  EXPECT_EQ(video::streamAddress("EN/EN_C_01.mp4").value(),
            "http://127.0.0.1:8080/hlsmedia/_definst_/mp4:hlsmedia/VOVIDIRARI/EN/EN_C_01.mp4/playlist.m3u8");
  // Refused are the empty path, a leading or trailing slash, an empty segment, "." and ".."
  // segments, spaces, a query, percent escapes, a backslash and letters outside ASCII. The first
  // two valid paths above show that either case of the MP4 ending is kept as written.
  for (const char* bad : {"", "/PK/PK_3.MP4", "PK/", "PK//x.mp4", "../x.mp4", "PK/../x", "PK/./x", "a b.mp4",
                          "PK/x.mp4?y=1", "PK/%2e%2e/x", "PK\\x", "한글.mp4"}) {
    EXPECT_FALSE(video::streamAddress(bad).has_value()) << bad;
  }
  // The current hosts are process-wide, so the local address must not stay set for the tests that
  // follow.
  Hosts::setCurrent(Hosts{});
}

TEST(VideoPaths, TimeTexts) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Seconds are cut, not rounded (59.99 gives 00:59), and minutes run past the hour: 62 * 60 + 5 =
  // 3725 seconds reads 62:05. A negative time reads as zero.
  for (Case c : {Case{125.4, "02:05"}, Case{5, "00:05"}, Case{62 * 60 + 5, "62:05"}, Case{0, "00:00"},
                 Case{59.99, "00:59"}, Case{-3, "00:00"}}) {
    EXPECT_EQ(video::timeText(c.seconds), c.text) << c.seconds;
  }
}

TEST_F(VideoModuleTest, FromTheShellItStreamsThePathAndTheExitClosesIt) {
  openFromShell();
  EXPECT_EQ(v->m_ContentsType, 1);
  EXPECT_EQ(s->url(), kPrefix + "PK/PK_3.MP4/playlist.m3u8");
  playing(30);
  // Playback is requested from position 0 once the playlist and state have come in.
  EXPECT_TRUE(called("play 0"));
  tapNamed(v->getChildByName("btnOut"));
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(s->released());
  // Leaving is done once.
  v->saveAndOut();
  EXPECT_EQ(closes, 1);
}

class VideoWayOutTest : public VideoModuleTest, public ::testing::WithParamInterface<const char*> {};

// Six ways out share one expected result: the hub is asked once for the menu key it handed over,
// the shell's close is not used, and the stream is released.
TEST_P(VideoWayOutTest, FromAHubItAsksForTheMenu) {
  openFromHub("EN/EN_C_01.mp4", "VEMA/VEMA_00.mod");
  EXPECT_EQ(s->url(), kPrefix + "EN/EN_C_01.mp4/playlist.m3u8");
  playing(30);
  // Made a std::string so that == compares the text; two const char pointers would be compared by
  // address.
  std::string way = GetParam();
  if (way == "exit button") {
    tapNamed(v->getChildByName("btnOut"));
  } else if (way == "end panel exit") {
    // With 30 seconds of video, 29.5 falls in the closing stretch, so the seek ends the video and
    // brings up the panel whose exit is tapped next.
    v->_seek(29.5);
    tapNamed(v->child<Container>("con_mc")->getChildByName("con_exit"));
  } else if (way == "error 2") {
    s->sendErrorNow(platform::videoerror::kPlaylistLoad);
  } else if (way == "error 3") {
    s->sendErrorNow(platform::videoerror::kPlaylistInvalid);
  } else if (way == "back key") {
    v->backKey();
  } else if (way == "back key while paused") {
    tapNamed(part("btnPause"));
    v->backKey();
  }
  EXPECT_EQ(hub->loads, std::vector<std::string>{"VEMA/VEMA_00.mod"});
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(s->released());
}

// These strings must match the branches above exactly. A value without a branch would take no way
// out, and the test would fail on the empty list of loads.
INSTANTIATE_TEST_SUITE_P(Ways, VideoWayOutTest,
                         ::testing::Values("exit button", "end panel exit", "error 2", "error 3", "back key",
                                           "back key while paused"));

// Segment, decode and unclassified errors neither leave nor release the stream, unlike the two
// playlist errors in the test above, after which nothing could be played.
TEST_F(VideoModuleTest, OtherErrorsKeepIt) {
  openFromHub("EN/EN_C_01.mp4");
  for (int code :
       {platform::videoerror::kOther, platform::videoerror::kSegmentLoad, platform::videoerror::kDecode}) {
    s->sendErrorNow(code);
  }
  EXPECT_TRUE(hub->loads.empty());
  EXPECT_FALSE(s->released());
}

TEST_F(VideoModuleTest, AHubKeyWithoutAPathPlaysTheDefaultVideo) {
  openFromHub("");
  EXPECT_EQ(s->url(), kPrefix + "VEMA/VEMA_01.MP4/playlist.m3u8");
}

TEST_F(VideoModuleTest, ATypeThatIsNoNumberCountsAsZeroButOnlyAHubTakesTheHubWay) {
  openFromShell("url=MC/MC_2.MP4&type=abc");
  EXPECT_EQ(v->m_ContentsType, 0);
  tapNamed(v->getChildByName("btnOut"));
  // `main` is the stage, which has no menu to go back to.
  EXPECT_EQ(closes, 1);
}

// Fractions are cut (2.7 gives 2) and 2147483647 is the largest value kept. One more, or anything
// else an int cannot hold, gives 0, as do infinity, not-a-number and empty text.
TEST_F(VideoModuleTest, OnlyATypeAnIntHoldsConverts) {
  struct Case {
    const char* type;
    int contentsType;
  };
  for (Case c : {Case{"1", 1}, Case{"2.7", 2}, Case{"-1", -1}, Case{"2147483647", 2147483647}, Case{"", 0},
                 Case{"1e10", 0}, Case{"-1e10", 0}, Case{"2147483648", 0}, Case{"nan", 0}, Case{"-inf", 0}}) {
    openFromShell("url=MC/MC_2.MP4&type=" + std::string(c.type));
    EXPECT_EQ(v->m_ContentsType, c.contentsType) << c.type;
  }
}

TEST_F(VideoModuleTest, ARefusedPathLeavesAsAStreamThatCannotLoad) {
  openFromShell("url=../secret&type=1");
  EXPECT_TRUE(v->filename.empty());
  // Leaving is checked after a frame has run, since the refused path is handled like a load
  // failure and not inside the opening call.
  frames(1);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(called("load "));
  // rfind with position 0 can match only at the start, so a result of 0 would mean a load call
  // with some address had reached the stream.
  for (const auto& c : s->calls()) EXPECT_NE(c.rfind("load", 0), 0u) << c;
}

TEST_F(VideoModuleTest, WithoutTheStreamPlayerModuleItLeavesAsAStreamThatCannotLoad) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time out of each other's directory. It
  // stays empty, so no module can be found in it.
  const fs::path empty = fs::temp_directory_path() / ("moa-no-modules-" + std::to_string(::getpid()));
  fs::create_directories(empty);
  // The directory is set before the native backend is installed, and both before hosting, so the
  // module's stream comes from a backend that finds nothing to load.
  setBackendModuleDir(empty.string());
  installMediaBackend(nativeMediaBackend(NativeMediaOptions{}));
  std::string logged;
  // The log keeps a pointer to this local string, so capturing has to be switched off before the
  // test returns.
  platform::log::captureInto(&logged);
  for (const char* query : {"url=PK/PK_3.MP4&type=1", "url=MC/MC_2.MP4&type=1"}) {
    SCOPED_TRACE(query);
    // The close counter runs on across hostings, so it is cleared to show that each opening closes
    // exactly once.
    closes = 0;
    v = host<video>("video", query);
    ASSERT_TRUE(v);
    frames(3);
    EXPECT_EQ(closes, 1);
  }
  platform::log::captureInto(nullptr);
  setBackendModuleDir("");
  fs::remove_all(empty);
  // One line names the missing module, however many streams are asked for.
  std::size_t named = 0;
  std::istringstream lines(logged);
  for (std::string line; std::getline(lines, line);)
    named += line.find(kVideoModuleFile) != std::string::npos;
  EXPECT_EQ(named, 1u) << logged;
  EXPECT_NE(logged.find("[error] media: the backend module " + empty.string() + "/" + kVideoModuleFile),
            std::string::npos)
      << logged;
}

TEST_F(VideoModuleTest, TheEndComesOnTheFourthCountedReportInTheLastSecond) {
  openFromShell();
  playing(125.4);
  // The last second starts at 125.4 - 1 = 124.4, so these three reports (124.4, 124.45, 124.5) all
  // count and the one at 124.6 is the fourth.
  for (int i = 0; i < 3; ++i) s->sendTimeNow(124.4 + 0.05 * i, 125.4);
  EXPECT_FALSE(v->m_bIscomplete);
  EXPECT_FALSE(endPanelShown());
  s->sendTimeNow(124.6, 125.4);
  EXPECT_TRUE(v->m_bIscomplete);
  EXPECT_TRUE(endPanelShown());
  EXPECT_TRUE(called("pause"));
  // The last report said 124.6, which would read 02:04; at the end the position text is set to the
  // full duration.
  EXPECT_EQ(text("m_tpTime"), "02:05");
  EXPECT_EQ(text("m_ttTime"), "02:05");
  EXPECT_FALSE(part("btnPlay")->visible());
}

// After each kind of ignored report, the count is probed: three valid reports still do not end the
// video and the fourth does, so the ten sent while paused left nothing behind.
TEST_F(VideoModuleTest, ReportsThatDoNotCountLeaveTheCounterAndTheHeadAlone) {
  openFromShell();
  playing(125.4);
  // Outside the last second, paused, or without a duration: none counts.
  s->sendTimeNow(100, 125.4);
  for (int i = 0; i < 10; ++i) s->sendTimeNow(125, 0);
  EXPECT_EQ(v->checkMediaPosCount, 0);
  s->setStateNow(platform::videostate::kPaused);
  for (int i = 0; i < 10; ++i) s->sendTimeNow(125, 125.4);
  EXPECT_FALSE(v->m_bIscomplete);
  s->setStateNow(platform::videostate::kPlaying);
  for (int i = 0; i < 3; ++i) s->sendTimeNow(125, 125.4);
  EXPECT_FALSE(v->m_bIscomplete);
  s->sendTimeNow(125.1, 125.4);
  EXPECT_TRUE(v->m_bIscomplete);
}

TEST_F(VideoModuleTest, SeekRule) {
  openFromShell();
  playing(125.4);
  // 124.0 leaves 1.4 seconds and is an ordinary seek. Further down, 124.2 leaves 1.2 seconds and
  // is taken as the end.
  v->_seek(124.0);
  EXPECT_FALSE(v->m_bIscomplete);
  EXPECT_TRUE(called("seek 124"));
  // The target stays here until a report passes it, then the field returns to -1, meaning no seek
  // is pending. A report at 123.9 still comes from before the jump.
  EXPECT_DOUBLE_EQ(v->m_nSeekTime, 124.0);
  // The picture counts as loaded once a report passes the target.
  s->sendTimeNow(123.9, 125.4);
  EXPECT_TRUE(v->m_boolIsLoading);
  s->sendTimeNow(124.1, 125.4);
  EXPECT_FALSE(v->m_boolIsLoading);
  EXPECT_DOUBLE_EQ(v->m_nSeekTime, -1);

  v->_seek(124.2);
  EXPECT_TRUE(v->m_bIscomplete);
  EXPECT_TRUE(endPanelShown());
  EXPECT_EQ(text("m_tpTime"), "02:05") << "after the end both texts show the duration";
  EXPECT_EQ(text("m_ttTime"), "02:05");
  // After the end a seek moves the stream but it stays paused behind the panel.
  int resumes = static_cast<int>(std::count(s->calls().begin(), s->calls().end(), "resume"));
  v->_seek(10);
  EXPECT_TRUE(called("seek 10"));
  EXPECT_EQ(std::count(s->calls().begin(), s->calls().end(), "resume"), resumes);
}

TEST_F(VideoModuleTest, SeeksNeedAKnownDurationAndASeekWhilePausedResumes) {
  openFromShell();
  // The playlist has arrived but its duration is 0. A seek must then do nothing: it neither
  // reaches the stream nor counts as a jump to the end.
  s->sendPlaylistNow({QualityLevel{0, 0, 0, 0}}, 0);
  v->_seek(5);
  EXPECT_FALSE(called("seek 5"));
  EXPECT_FALSE(v->m_bIscomplete);

  playing(60);
  tapNamed(part("btnPause"));
  EXPECT_TRUE(part("btnPlay")->visible());
  // A negative target is raised to 0. The seek also resumes the paused stream and swaps the play
  // button back for the pause button.
  v->_seek(-4);
  EXPECT_TRUE(called("seek 0"));
  EXPECT_TRUE(called("resume"));
  EXPECT_TRUE(part("btnPause")->visible());
  EXPECT_FALSE(part("btnPlay")->visible());
}

TEST_F(VideoModuleTest, StatesDriveTheButtonsAndTheBarsInput) {
  openFromShell();
  auto bar = v->child<Container>("controlset");
  EXPECT_TRUE(part("btnPause")->visible());
  EXPECT_FALSE(part("btnPlay")->visible());
  // Buffering counts as paused and loading, and the bar's children stop taking input until the
  // playing state returns.
  s->setStateNow(platform::videostate::kPlayingBuffering);
  EXPECT_TRUE(v->m_bPause);
  EXPECT_TRUE(v->m_boolIsLoading);
  EXPECT_FALSE(bar->mouseChildren());
  s->setStateNow(platform::videostate::kPlaying);
  EXPECT_FALSE(v->m_bPause);
  EXPECT_TRUE(bar->mouseChildren());
  tapNamed(part("btnPause"));
  s->setStateNow(platform::videostate::kPaused);
  EXPECT_FALSE(part("btnPause")->visible());
  EXPECT_TRUE(part("btnPlay")->visible());
  s->setStateNow(platform::videostate::kIdle);
  EXPECT_FALSE(part("btnPlay")->visible());
  // A state the module does not know hides the whole button set, not just one of its buttons.
  s->setStateNow("SOMETHING_ELSE");
  EXPECT_FALSE(part("mcButtonSet")->visible());
}

TEST_F(VideoModuleTest, TheBarOpensAtTheStartAndClosesThreeSecondsLater) {
  openFromShell();
  auto bar = v->child<Container>("controlset");
  wait(400);
  EXPECT_DOUBLE_EQ(bar->y(), video::kOpenY);
  EXPECT_TRUE(v->m_bIsOpen);
  // 400 + 2500 = 2900 ms is just short of three seconds; the next 200 ms pass it. The 400 ms waits
  // give the bar time to finish sliding.
  wait(2500);
  EXPECT_TRUE(v->m_bIsOpen) << "still open at 2.9 s";
  EXPECT_DOUBLE_EQ(bar->y(), video::kOpenY);
  wait(200);
  EXPECT_FALSE(v->m_bIsOpen);
  wait(400);
  EXPECT_DOUBLE_EQ(bar->y(), video::kClosedY);
  // A tap on the video area opens it for three seconds; pausing closes it at once.
  tapNamed(v->getChildByName("contents"));
  wait(2900);
  EXPECT_TRUE(v->m_bIsOpen);
  EXPECT_DOUBLE_EQ(bar->y(), video::kOpenY);
  tapNamed(part("btnPause"));
  EXPECT_FALSE(v->m_bIsOpen);
  wait(400);
  EXPECT_DOUBLE_EQ(bar->y(), video::kClosedY);
}

TEST_F(VideoModuleTest, DraggingTheHeadPausesKeepsTheBarOpenAndSeeksOnRelease) {
  openFromShell();
  playing(100);
  wait(400);
  auto progress = std::dynamic_pointer_cast<Container>(part("mc_progress"));
  auto back = progress->getChildByName("mc_back");
  auto head = progress->getChildByName("mc_head");
  // Parts are measured in stage coordinates because the pointer works on the stage. The middle of
  // the track stands for half of 100 seconds, so the release should seek to about 50.
  Point from = head->localToGlobal({0, 0});
  Point origin = back->localToGlobal({0, 0});
  Point far = back->localToGlobal({back->width() / 2, 0});
  pointer.press(from.x, from.y);
  EXPECT_TRUE(called("pause"));
  for (int i = 0; i < 10; ++i) {
    // Ten moves of 500 ms take five seconds, longer than the bar normally stays open. The pointer
    // is held 200 below the head to show that its height is ignored.
    pointer.move(origin.x + (far.x - origin.x) * (i + 1) / 10, from.y + 200);
    wait(500);
  }
  EXPECT_TRUE(v->m_bIsOpen) << "the bar stays open while the head is dragged";
  EXPECT_NEAR(head->x() - back->x(), back->width() / 2, 1.0);
  EXPECT_DOUBLE_EQ(head->y(), 12) << "the head moves only sideways";
  // The release may come anywhere on the stage (the head keeps to the track).
  pointer.release(far.x, 10);
  EXPECT_NEAR(v->m_nSeekTime, 50, 0.1);
  EXPECT_FALSE(v->m_bIscomplete);
  // The three seconds start at the release: still open after 2900 ms, closed after 3100.
  wait(2900);
  EXPECT_TRUE(v->m_bIsOpen);
  wait(200);
  EXPECT_FALSE(v->m_bIsOpen);
}

TEST_F(VideoModuleTest, APressOnTheTrackSeeksThere) {
  openFromShell();
  playing(200);
  auto progress = std::dynamic_pointer_cast<Container>(part("mc_progress"));
  auto back = progress->getChildByName("mc_back");
  // A quarter of the track over 200 seconds is second 50.
  Point quarter = back->localToGlobal({back->width() / 4, 12});
  tap(quarter.x, quarter.y);
  EXPECT_NEAR(v->m_nSeekTime, 50, 0.5);
}

TEST_F(VideoModuleTest, ReplayPlaysFromTheStartBehindAHiddenPanel) {
  openFromShell();
  playing(30);
  v->_seek(29.5);
  ASSERT_TRUE(endPanelShown());
  tapNamed(v->child<Container>("con_mc")->getChildByName("con_replay"));
  EXPECT_FALSE(endPanelShown());
  EXPECT_FALSE(v->m_bIscomplete);
  // One "play 0" comes from the first start and one from the replay.
  EXPECT_EQ(std::count(s->calls().begin(), s->calls().end(), "play 0"), 2);
}

TEST_F(VideoModuleTest, TheStreamsOwnEndEndsTheVideo) {
  openFromShell();
  playing(3);
  // No time reports were sent, so the end signal by itself completes the video, without the
  // fourth-report rule.
  s->sendEndNow();
  EXPECT_TRUE(v->m_bIscomplete);
  EXPECT_TRUE(endPanelShown());
}

TEST_F(VideoModuleTest, UnloadingReleasesTheStream) {
  openFromHub("EN/EN_C_01.mp4");
  playing(30);
  loader->unload();
  frames(1);
  EXPECT_TRUE(s->released());
}

// The desktop host draws after each turn that changed the tree, and presents only what changed. While a
// 25 fps video plays under the closed bar, whose head and times each time report moves, every new video
// frame is drawn once, with the report that moves the head: no frame is drawn between two video frames.
TEST_F(VideoModuleTest, EachNewVideoFrameIsOneDrawnFrameThatAlsoMovesTheHead) {
  // The script is filled in before opening, because the stream is created then. SetUp had switched
  // autoRun off.
  FakeVideoStream::defaultScript().autoRun = true;
  FakeVideoStream::defaultScript().duration = 60;
  FakeVideoStream::defaultScript().frameMs = 40;
  openFromShell();
  wait(4000);  // loaded, playing, the bar closed
  ASSERT_EQ(s->state(), platform::videostate::kPlaying);
  ASSERT_FALSE(v->m_bIsOpen);
  auto target = StageRenderer::createSoftware(480, 270);
  // A full render first, so that later calls have a picture to compare with and the opening state
  // is not counted as a change.
  target->render(*stage);
  uint64_t drawnRevision = DisplayObject::revision();
  uint64_t framesBefore = s->framesShown();
  auto progress = std::dynamic_pointer_cast<Container>(part("mc_progress"));
  ASSERT_TRUE(progress);
  auto head = progress->getChildByName("mc_head");
  ASSERT_TRUE(head);
  double headBefore = head->x();
  int drawn = 0;
  for (double end = clock.now() + 2000; clock.now() < end;) {
    // The clock jumps straight to the next due task, or to the end if that comes sooner, so each
    // turn runs at its exact time and the result does not depend on the machine's speed.
    clock.set(std::min(loop.nextDue(), end));
    loop.runTurn();
    // A turn that left the tree alone is not drawn. When the revision moved, renderChanges still
    // decides whether any visible part changed.
    if (DisplayObject::revision() == drawnRevision) continue;
    drawnRevision = DisplayObject::revision();
    drawn += target->renderChanges(*stage) ? 1 : 0;
  }
  int frames = static_cast<int>(s->framesShown() - framesBefore);
  // 2000 ms at 40 ms a frame gives 50 frames.
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(drawn, frames) << "frames drawn beside the video's own";
  EXPECT_GT(head->x(), headBefore) << "the head follows the reports";
}

}  // namespace
}  // namespace contenttest
