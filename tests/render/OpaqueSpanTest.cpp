// Bitmaps drawn 1:1 copy their opaque texels, skip clear ones and blend the rest, and the first of them
// leaves uncleared only what it covers: pixels as the resampling path draws them.
#include <gtest/gtest.h>

#include <random>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/StageRenderer.h"

using namespace platform;

namespace {

// Rows of every kind: all clear, all opaque, clear ends around an opaque run, translucent edges, opaque
// runs broken by translucent texels, and random alpha.
BitmapDataPtr mixedRows(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t rgb = (rng() & 0xFFFFFFu);
      uint32_t a = 255;
      switch (y % 6) {
        case 0:
          a = 0;
          break;
        case 1:
          a = 255;
          break;
        case 2:
          a = (x < 5 || x >= w - 7) ? 0 : 255;
          break;
        case 3:
          a = (x < 3) ? 0 : (x < 6 || x >= w - 4) ? 40 * (x % 6) + 20 : 255;
          break;
        case 4:
          a = (x % 9 == 4) ? 128 : 255;
          break;
        default:
          a = rng() % 3 == 0 ? 255 : rng() & 255;
          break;
      }
      px[static_cast<std::size_t>(y) * w + x] = (a << 24) | rgb;
    }
  }
  return std::make_shared<BitmapData>(w, h, std::move(px));
}

// The stage: a striped ground (or nothing), then the bitmap at (x, y).
std::vector<uint32_t> draw(const BitmapDataPtr& data, double x, double y, double scale, bool ground,
                           const ColorTransform& ct, bool smooth) {
  Stage st(64, 48);
  st.setColor(0x203040);
  if (ground) {
    for (int i = 0; i < 8; ++i) {
      auto s = std::make_shared<Shape>();
      s->beginFill(0x11 * (i + 1) << 8 | 0x808000, 1);
      s->drawRect(i * 8, 0, 8, 48);
      st.addChild(s);
    }
  }
  auto b = std::make_shared<Bitmap>(data, smooth);
  b->setPosition(x, y);
  b->setScaleX(scale);
  b->setScaleY(scale);
  b->setColorTransform(ct);
  st.addChild(b);
  auto r = StageRenderer::createSoftware(64, 48);
  r->render(st);
  return r->pixels();
}

}  // namespace

TEST(OpaqueSpans, OneToOneBitmapsDrawAsTheResamplingPathDoes) {
  auto data = mixedRows(40, 30, 7);
  ColorTransform none;
  ColorTransform faded;
  faded.alphaMultiplier = 0.6;
  ColorTransform tinted;
  tinted.redMultiplier = 0.5;
  tinted.blueMultiplier = 0.25;
  struct Case {
    const char* what;
    double x, y;
    bool ground;
    const ColorTransform* ct;
  };
  const Case cases[] = {
      {"inside, over a ground", 10, 9, true, &none},
      {"inside, first on the frame", 10, 9, false, &none},
      {"cut by the left and top edges", -13, -7, true, &none},
      {"cut by the right and bottom edges, first on the frame", 40, 30, false, &none},
      {"faded", 5, 5, true, &faded},
      {"faded, first on the frame", 5, 5, false, &faded},
      {"tinted", 3, 12, true, &tinted},
      {"tinted, first on the frame", 3, 12, false, &tinted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A scale a hair off 1 takes the resampling path; for a bitmap this small it samples the same texels.
    auto copied = draw(data, c.x, c.y, 1, c.ground, *c.ct, false);
    auto sampled = draw(data, c.x, c.y, 1.00001, c.ground, *c.ct, false);
    ASSERT_EQ(copied.size(), sampled.size());
    int differing = 0;
    for (std::size_t i = 0; i < copied.size(); ++i) differing += copied[i] != sampled[i];
    EXPECT_EQ(differing, 0);
    for (uint32_t p : copied) ASSERT_EQ(p >> 24, 255u) << "the frame stays opaque";
  }
}

TEST(OpaqueSpans, WhatTheFirstBitmapLeavesClearShowsTheStageColourNotTheLastFrame) {
  Stage st(32, 16);
  st.setColor(0x0000FF);
  auto full = std::make_shared<Bitmap>(std::make_shared<BitmapData>(32, 16, 0xFFFF0000));
  st.addChild(full);
  auto r = StageRenderer::createSoftware(32, 16);
  r->render(st);
  EXPECT_EQ(r->pixel(0, 0), 0xFFFF0000u);
  // A full-stage picture with clear corners and a translucent row in place of the opaque one.
  std::vector<uint32_t> px(32 * 16, 0xFF00FF00);
  px[0] = px[31] = px[15 * 32] = px[15 * 32 + 31] = 0;
  for (int x = 0; x < 32; ++x) px[8 * 32 + x] = 0x80FFFFFF;
  st.removeChildren();
  st.addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(32, 16, std::move(px))));
  r->render(st);
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 15}, {31, 15}}) {
    EXPECT_EQ(r->pixel(x, y), 0xFF0000FFu) << x << ", " << y;
  }
  EXPECT_EQ(r->pixel(5, 5), 0xFF00FF00u);
  EXPECT_EQ(r->pixel(5, 8), 0xFF8080FFu) << "white at half over the stage colour";
}

TEST(OpaqueSpans, BarsAroundAStageOfOtherProportionsShowNothingBeyondItsEdges) {
  struct Case {
    int frameW, frameH;
    int insideX, insideY;  // a pixel on the stage
    int barX, barY;        // a pixel on a bar
  };
  for (const Case& c : {Case{40, 10, 20, 5, 2, 5}, Case{10, 40, 5, 20, 5, 2}}) {
    SCOPED_TRACE(std::to_string(c.frameW) + "x" + std::to_string(c.frameH));
    Stage st(10, 10);
    st.setColor(0x000000);
    // Wider than the stage on every side, as a picture sliding in would be.
    auto big = std::make_shared<Bitmap>(std::make_shared<BitmapData>(30, 30, 0xFFFFFFFF));
    big->setPosition(-10, -10);
    st.addChild(big);
    auto r = StageRenderer::createSoftware(c.frameW, c.frameH);
    for (int frame = 0; frame < 2; ++frame) {
      r->render(st);
      EXPECT_EQ(r->pixel(c.insideX, c.insideY), 0xFFFFFFFFu);
      EXPECT_EQ(r->pixel(c.barX, c.barY), 0xFF000000u);
    }
  }
}
