// The cost on the loop of one 1920 x 1080 frame of the stream into the picture (render, then copy).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/log/Log.h"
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

void BM_Frame1080pIntoPicture(benchmark::State& state) {
  log::setLevel(log::Level::Error);
  std::string why;
  const auto* hls = moa::test::hlsStream(why, 6, 1920, 1080);
  if (!hls) {
    state.SkipWithError(why.c_str());
    return;
  }
  moa::test::LoopbackHttpServer server(hls->dir);
  if (!server.start()) {
    state.SkipWithError("the loopback server did not start");
    return;
  }
  RealClock clock;
  Loop loop(clock);
  MpvStreamOptions o;
  o.audioOutput = "null";
  auto stream = makeMpvVideoStream(loop, o);
  auto picture = std::make_shared<VideoPicture>(1920, 1080, true);
  stream->attachPicture(picture);
  stream->on(videoevents::kPlaylistLoaded, [s = stream.get()](Event&) { s->play(0); });
  stream->on(videoevents::kEnd, [s = stream.get()](Event&) { s->play(0); });
  stream->load(server.url("/playlist.m3u8"));
  double render = 0, copy = 0;
  int n = 0;
  for (auto _ : state) {
    uint64_t frames = mpvFrameStats(*stream).frames;
    double end = nowMs() + 10000;
    while (mpvFrameStats(*stream).frames == frames && nowMs() < end) {
      loop.runTurn();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    MpvFrameStats s = mpvFrameStats(*stream);
    if (s.frames == frames) {
      state.SkipWithError("no frame within 10 s");
      break;
    }
    state.SetIterationTime((s.lastRenderMs + s.lastCopyMs) / 1000.0);
    render += s.lastRenderMs;
    copy += s.lastCopyMs;
    ++n;
  }
  if (n > 0) {
    state.counters["render_ms"] = render / n;
    state.counters["copy_ms"] = copy / n;
  }
  stream->release();
  server.stop();
}

}  // namespace

BENCHMARK(BM_Frame1080pIntoPicture)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
