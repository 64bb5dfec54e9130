// Time from load to the first frame in the picture, against the `mpv` command on the same loopback stream.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/log/Log.h"
#include "platform/media/BackendModule.h"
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
  setBackendModuleDir(MOA_MEDIA_MODULE_DIR);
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
  double oursTotal = 0, mpvTotal = 0, leanTotal = 0;
  int n = 0;
  for (auto _ : state) {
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
    double ours = nowMs() - t0;
    stream->release();
    stream.reset();
    if (!ok) {
      state.SkipWithError("no frame within 10 s");
      break;
    }
    double t1 = nowMs();
    int rc = moa::test::runProgram(
        {"mpv", "--no-config", "--vo=null", "--ao=null", "--frames=1", "--really-quiet", url}, 20000);
    double theirs = nowMs() - t1;
    if (rc != 0) {
      state.SkipWithError("the mpv command failed");
      break;
    }
    // The same command without the yt-dlp hook and scripts, which our player also leaves out.
    double t2 = nowMs();
    moa::test::runProgram({"mpv", "--no-config", "--vo=null", "--ao=null", "--frames=1", "--really-quiet",
                           "--ytdl=no", "--load-scripts=no", "--osc=no", url},
                          20000);
    double lean = nowMs() - t2;
    state.SetIterationTime(ours / 1000.0);
    oursTotal += ours;
    mpvTotal += theirs;
    leanTotal += lean;
    ++n;
  }
  if (n > 0) {
    state.counters["ours_ms"] = oursTotal / n;
    state.counters["mpv_cmd_ms"] = mpvTotal / n;
    state.counters["ratio"] = oursTotal / mpvTotal;
    state.counters["mpv_lean_ms"] = leanTotal / n;
    state.counters["ratio_lean"] = oursTotal / leanTotal;
  }
  server.stop();
}

}  // namespace

BENCHMARK(BM_LoadToFirstFrame1080p)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
