// Time from load to the first frame in the picture, interleaved against the player's own
// open-to-first-frame: the `mpv` command on the same loopback stream with the program's decoding threads,
// timed in its own log from opening the stream to its first video frame shown.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PeerRatio.h"
#include "platform/log/Log.h"
#include "platform/media/BackendModule.h"
#include "platform/media/MediaModules.h"
#include "platform/media/mpv/MpvVideoStream.h"
#include "platform/time/Loop.h"
#include "tests/media/HlsFixture.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace platform;

namespace {

using moa::bench::nowMs;

// Milliseconds between the log's first line opening `url` and its first video frame shown, or a negative
// number when either is missing. mpv's log lines start with "[SECONDS]".
double openToFirstFrameMs(const std::string& logFile, const std::string& url) {
  std::ifstream in(logFile);
  double opened = -1;
  for (std::string line; std::getline(in, line);) {
    double t = 0;
    if (line.empty() || line[0] != '[' || std::sscanf(line.c_str() + 1, "%lf", &t) != 1) continue;
    if (opened < 0 && line.find("Opening") != std::string::npos && line.find(url) != std::string::npos)
      opened = t;
    if (opened >= 0 && line.find("first video frame after restart shown") != std::string::npos)
      return (t - opened) * 1000;
  }
  return -1;
}

bool runUntil(Loop& loop, const std::function<bool()>& done, double timeoutMs) {
  double end = nowMs() + timeoutMs;
  while (nowMs() < end) {
    loop.runTurn();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

void BM_LoadToFirstFrame1080p(benchmark::State& state) {
  log::setLevel(log::Level::Error);
  std::string why;
  const auto* hls = moa::test::hlsStream(why, 4, 1920, 1080);
  if (!hls) {
    state.SkipWithError(why.c_str());
    return;
  }
  if (moa::test::findProgram("mpv").empty()) {
    state.SkipWithError("the mpv command is not installed");
    return;
  }
  moa::test::LoopbackHttpServer server(hls->dir);
  if (!server.start()) {
    state.SkipWithError("the loopback server did not start");
    return;
  }
  std::string url = server.url("/playlist.m3u8");
  RealClock clock;
  Loop loop(clock);
  // Opening the module (and libmpv) is the first stream's alone: measured apart.
  double m0 = nowMs();
  openBackendModule(kVideoModuleFile, kVideoModuleEntry);
  double moduleMs = nowMs() - m0;
  // The player's own open-to-first-frame, from its log, with the program's decoding threads (each thread
  // delays the first frame).
  const std::string logFile =
      (std::filesystem::temp_directory_path() / ("moa-bench-mpv-" + std::to_string(getpid()) + ".log")).string();
  std::vector<std::string> mpv = {"mpv",          "--no-config",          "--ytdl=no",  "--load-scripts=no",
                                  "--osc=no",     "--vo=null",            "--ao=null",  "--aid=no",
                                  "--frames=1",   "--really-quiet",       "--hwdec=no", "--vd-lavc-threads=4",
                                  "--log-file=" + logFile};
  auto mpvOpen = [&] {
    auto args = mpv;
    args.push_back(url);
    std::filesystem::remove(logFile);
    if (moa::test::runProgram(args, 20000) != 0) return -1.0;
    return openToFirstFrameMs(logFile, url);
  };
  // Load to first frame of one stream, or a negative time when no frame came within 10 s.
  auto firstFrame = [&] {
    MpvStreamOptions o;
    o.audioOutput = "null";
    auto stream = makeMpvVideoStream(loop, o);
    auto picture = std::make_shared<VideoPicture>(1920, 1080, true);
    stream->attachPicture(picture);
    uint64_t version = picture->bitmapData()->version();
    stream->on(videoevents::kPlaylistLoaded, [s = stream.get()](Event&) { s->play(0); });
    double t0 = nowMs();
    stream->load(url);
    bool ok = runUntil(
        loop, [&] { return picture->bitmapData()->version() != version; }, 10000);
    double ms = nowMs() - t0;
    stream->release();
    return ok ? ms : -1.0;
  };
  // The process's first stream also pays libmpv's and the decoders' one-time set-up: reported apart.
  double coldMs = firstFrame();
  moa::bench::PeerRuns runs;
  for (auto _ : state) {
    const bool mpvFirst = runs.ours.size() % 2 == 1;
    double theirs = mpvFirst ? mpvOpen() : 0;
    const double ms = firstFrame();
    if (!mpvFirst) theirs = mpvOpen();
    if (ms < 0) {
      state.SkipWithError("no frame within 10 s");
      break;
    }
    if (theirs < 0) {
      state.SkipWithError("the mpv command failed or logged no first frame");
      break;
    }
    state.SetIterationTime(ms / 1000.0);
    runs.add(ms, theirs);
  }
  if (!runs.ours.empty()) {
    state.counters["ours_ms"] = moa::bench::medianOf(runs.ours);
    state.counters["mpv_open_ms"] = moa::bench::medianOf(runs.peer);
    state.counters["ratio_min"] = runs.minRatio();
    state.counters["ratio"] = runs.medianRatio();
    state.counters["ratio_max"] = runs.maxRatio();
    state.counters["module_open_ms"] = moduleMs;
    state.counters["first_stream_ms"] = coldMs;
    runs.print("load to first frame, 1080p", "mpv open to first frame");
  }
  std::filesystem::remove(logFile);
  server.stop();
}

}  // namespace

BENCHMARK(BM_LoadToFirstFrame1080p)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
