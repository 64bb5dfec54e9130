// A 1920 x 1080 headless frame of 30 bitmaps (a background, 5 rotated, 10 with alpha) and 10 text fields,
// against copying one frame of pixels (the floor) in the same iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/StageRenderer.h"
#include "platform/render/sdl/SdlTarget.h"

using namespace platform;

namespace {

// One size serves the stage, the background picture, the render targets and the memcpy buffers, so
// each ratio compares a frame with a copy of as many pixels.
constexpr int kW = 1920, kH = 1080;

// An image with a soft round edge (partly transparent) or fully opaque.
BitmapDataPtr picture(int w, int h, uint32_t rgb, bool roundEdge) {
  std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t shade = ((x / 16 + y / 16) & 1) ? 0x202020u : 0u;
      uint32_t a = 255;
      if (roundEdge) {
        double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
        double d = dx * dx + dy * dy;
        // d is the squared distance from the centre, 1 at the ellipse through the edge midpoints.
        // Alpha falls from 255 at d = 0.8 to 0 at d = 1: d = 0.9 gives 0.1 / 0.2 * 255, cut to
        // 127.
        a = d >= 1 ? 0 : d > 0.8 ? static_cast<uint32_t>((1 - d) / 0.2 * 255) : 255;
      }
      // The mask keeps a carry out of the alpha byte: the scene's tint 0x103050 * 16 is 0x1030500,
      // which is stored as 0x030500 where no shade is added.
      px[static_cast<std::size_t>(y) * w + x] = (a << 24) | ((rgb + shade) & 0xFFFFFF);
    }
  }
  return std::make_shared<BitmapData>(w, h, std::move(px));
}

// Holds the stage and, in a second list, the bitmaps that runFrames turns before each frame; both
// lists share the same objects.
struct Scene {
  Stage stage{kW, kH};
  std::vector<std::shared_ptr<Bitmap>> rotated;

  Scene() {
    stage.setColor(0xFFFFFF);
    stage.addChild(std::make_shared<Bitmap>(picture(kW, kH, 0x406080, false)));
    for (int i = 0; i < 29; ++i) {
      bool round = i % 2 == 0;
      auto b = std::make_shared<Bitmap>(picture(256, 192, 0x103050u * (i + 1), round), true);
      // Seven columns, 260 apart, in rows 250 apart. The last bitmap, i = 28, lands at (40, 1040),
      // so just its top 40 rows are inside the stage.
      b->setPosition(40 + (i % 7) * 260, 40 + (i / 7) * 250);
      if (i < 5) {
        b->setRotation(10 + i * 7);
        rotated.push_back(b);
      } else if (i < 15) {
        b->setAlpha(0.5 + 0.04 * i);
      }
      stage.addChild(b);
    }
    const char* texts[] = {"모아책숲",    "1 세",         "그림책 읽기",     "오늘의 책",
                           "학습 활동",   "동영상 보기",  "모아책숲 도서관", "2 세",
                           "이어서 보기", "처음부터 읽기"};
    for (int i = 0; i < 10; ++i) {
      auto tf = std::make_shared<TextField>();
      TextFormat f;
      f.size = 24 + (i % 3) * 8;
      f.color = 0x202020;
      f.bold = i % 2 == 1;
      f.align = i % 3 == 0 ? TextFormat::Align::Center : TextFormat::Align::Left;
      tf->setFormat(f);
      tf->setBoxSize(360, 60);
      tf->setMultiline(i == 9);
      tf->setText(texts[i]);
      // Two rows of five, the second 70 higher: i = 7 goes to (800, 910). Boxes of 360 x 60 leave
      // gaps of 10.
      tf->setPosition(60 + (i % 5) * 370, 980 - (i / 5) * 70);
      stage.addChild(tf);
    }
  }
};

// Sorts its own copy, so the caller's samples keep their order. An even count yields the upper
// middle value: {1, 2, 3, 4} gives 3.
double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Each frame is followed by a memcpy of one frame timed in the same iteration (interleaved, so both see the
// same machine); the counters are the median times and the min / median / max of their ratio.
void runFrames(benchmark::State& state, StageRenderer* r) {
  Scene scene;
  r->render(scene.stage);  // uploads and text rasterising happen once
  std::vector<uint32_t> from(static_cast<std::size_t>(kW) * kH, 0x12345678u), to(from.size());
  // An untimed copy first, so that the first measured one does not start cold.
  std::memcpy(to.data(), from.data(), from.size() * 4);
  std::vector<double> frames, copies, ratios;
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  for (auto _ : state) {
    // Turning the bitmaps changes the scene for each frame, and doing it before t0 keeps the
    // setters out of the measured time.
    for (auto& b : scene.rotated) b->setRotation(b->rotation() + 1);
    auto t0 = Clock::now();
    r->render(scene.stage);
    auto t1 = Clock::now();
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    // Together with DoNotOptimize this makes the compiler treat the copied pixels as used; without
    // them it could drop the memcpy and t2 - t1 would measure nothing.
    benchmark::ClobberMemory();
    auto t2 = Clock::now();
    // Google Benchmark takes seconds here, hence the division. Just the render is reported as the
    // iteration's time; the copy goes into the counters.
    state.SetIterationTime(ms(t0, t1) / 1000);
    frames.push_back(ms(t0, t1));
    copies.push_back(ms(t1, t2));
    // The lower bound avoids dividing by zero. Ratios are taken pair by pair, so their median need
    // not equal median_ms / memcpy_ms.
    ratios.push_back(ms(t0, t1) / std::max(1e-6, ms(t1, t2)));
  }
  state.counters["median_ms"] = medianOf(frames);
  state.counters["memcpy_ms"] = medianOf(copies);
  state.counters["ratio_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
  state.counters["ratio"] = medianOf(ratios);
  state.counters["ratio_max"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
  state.counters["drawn"] = r->stats().drawn;
}

void BM_RenderFrame(benchmark::State& state) {
  // The temporary renderer lives until the end of this full expression, so the raw pointer stays
  // valid throughout runFrames.
  runFrames(state, StageRenderer::createSoftware(kW, kH).get());
}
// UseManualTime is what makes the SetIterationTime values count.
BENCHMARK(BM_RenderFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// For comparison: the same frame through SDL_RenderGeometry on SDL's own software renderer.
void BM_RenderFrameSdlSoftwareGeometry(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!sdl) {
    state.SkipWithError("no SDL software renderer");
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  // The stage renderer is a temporary that ends with this statement, before the SDL renderer it
  // was given is destroyed. The surface goes last, since the SDL renderer draws into it.
  runFrames(state, createSdlStageRenderer(sdl, SdlDrawing::Geometry).get());
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_RenderFrameSdlSoftwareGeometry)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A turn in which nothing changed: the host compares the tree's revision and draws nothing.
void BM_UnchangedFrame(benchmark::State& state) {
  Scene scene;
  auto r = StageRenderer::createSoftware(kW, kH);
  r->render(scene.stage);
  // Read after the scene is built and drawn, so those changes count as seen.
  uint64_t drawn = DisplayObject::revision();
  int renders = 0;
  for (auto _ : state) {
    if (DisplayObject::revision() != drawn) {
      drawn = DisplayObject::revision();
      r->render(scene.stage);
      ++renders;
    }
    benchmark::DoNotOptimize(drawn);
  }
  // Stays 0 when no iteration drew; any other value means that rendering is part of the measured
  // time.
  state.counters["renders"] = renders;
}
BENCHMARK(BM_UnchangedFrame);

// The same copy as in runFrames, but with no render between copies to disturb the caches.
void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint32_t> a(static_cast<std::size_t>(kW) * kH, 0x12345678u), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
