// Time from load to the first frame in the picture, against libmpv's own open-to-first-frame (the `mpv`
// command on the same loopback stream, less its start), interleaved.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/log/Log.h"
#include "platform/media/BackendModule.h"
#include "platform/media/MediaModules.h"
#include "platform/media/mpv/MpvVideoStream.h"
#include "platform/time/Loop.h"
#include "tests/media/HlsFixture.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace platform;

namespace {

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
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
  // libmpv's own open-to-first-frame: the mpv command on the stream, less the same command on a file
  // that does not exist (its process start and player set-up).
  std::vector<std::string> mpv = {"mpv",        "--no-config",   "--ytdl=no", "--load-scripts=no",
                                  "--osc=no",   "--vo=null",     "--ao=null", "--aid=no",
                                  "--frames=1", "--really-quiet"};
  auto mpvOn = [&](const std::string& target) {
    auto args = mpv;
    args.push_back(target);
    double t = nowMs();
    int rc = moa::test::runProgram(args, 20000);
    return std::make_pair(rc, nowMs() - t);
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
  std::vector<double> ours, theirs;
  for (auto _ : state) {
    double ms = firstFrame();
    if (ms < 0) {
      state.SkipWithError("no frame within 10 s");
      break;
    }
    auto [rc, withStream] = mpvOn(url);
    auto [rc2, start] = mpvOn("/nonexistent/moa-bench.ts");
    (void)rc2;
    if (rc != 0) {
      state.SkipWithError("the mpv command failed");
      break;
    }
    state.SetIterationTime(ms / 1000.0);
    ours.push_back(ms);
    theirs.push_back(withStream - start);
  }
  if (!ours.empty()) {
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    double a = ours[ours.size() / 2], b = theirs[theirs.size() / 2];
    state.counters["ours_ms"] = a;
    state.counters["mpv_open_ms"] = b;
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.counters["ours_max_over_median"] = ours.back() / a;
    state.counters["ours_min_ms"] = ours.front();
    state.counters["module_open_ms"] = moduleMs;
    state.counters["first_stream_ms"] = coldMs;
  }
  server.stop();
}

}  // namespace

BENCHMARK(BM_LoadToFirstFrame1080p)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
