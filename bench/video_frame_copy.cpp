// The cost on the loop of one 1920 x 1080 frame of the stream into the picture (render, then copy),
// interleaved frame by frame against its floor: libmpv's own render of that frame plus a memcpy of one
// 1920 x 1080 frame (the least that moving a rendered frame into the picture costs).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "PeerRatio.h"
#include "platform/log/Log.h"
#include "platform/media/mpv/MpvVideoStream.h"
#include "platform/time/Loop.h"
#include "tests/media/HlsFixture.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace platform;

namespace {

using moa::bench::nowMs;

// Each iteration turns the loop until the stream's frame count moves, then takes the render and
// copy times the stream recorded for that frame. The memcpy is timed straight after, so both sides
// run under the same machine load.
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
  // Playing again from the start at the end keeps frames coming for as many iterations as are
  // asked, however short the stream is.
  stream->on(videoevents::kEnd, [s = stream.get()](Event&) { s->play(0); });
  stream->load(server.url("/playlist.m3u8"));
  double render = 0, copy = 0;
  int n = 0;
  // Both buffers are filled here, so the timed memcpy does not also pay for touching their pages
  // for the first time. Each holds 1920 * 1080 * 4 = 8,294,400 bytes.
  std::vector<uint32_t> from(1920 * 1080, 0xFF102030u), to(1920 * 1080);
  moa::bench::PeerRuns runs, copies;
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
    // Only the work on the frame counts as the iteration's time, not the wait for it. The stream
    // gives milliseconds and the library takes seconds.
    state.SetIterationTime((s.lastRenderMs + s.lastCopyMs) / 1000.0);
    const double memcpyMs = moa::bench::timeMs([&] {
      std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
      benchmark::DoNotOptimize(to.data());
    });
    // The same render time stands on both sides, so only the copying differs: a 3 ms render with a
    // 1.5 ms copy and a 1 ms memcpy is recorded as 4.5 against 4.
    runs.add(s.lastRenderMs + s.lastCopyMs, s.lastRenderMs + memcpyMs);
    copies.add(s.lastCopyMs, memcpyMs);
    render += s.lastRenderMs;
    copy += s.lastCopyMs;
    ++n;
  }
  // A time-out on the first iteration leaves n at 0, and the averages would divide by it.
  if (n > 0) {
    state.counters["render_ms"] = render / n;
    state.counters["copy_ms"] = copy / n;
    state.counters["ratio"] = runs.medianRatio();
    runs.print("frame into the picture", "libmpv render + memcpy");
    copies.print("copy after the render", "memcpy");
  }
  stream->release();
  server.stop();
}

}  // namespace

BENCHMARK(BM_Frame1080pIntoPicture)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
