// The renderer's behaviour checked on pixels and counters: colours, masks, caches, output, text, fitting.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
// A scoped object, so allocations made by this thread from the point of use to the end of the
// enclosing block are left out of the leak report. Without the sanitizer the macro expands to
// nothing and the call site is an empty statement.
#define MOA_LSAN_DISABLE() __lsan::ScopedDisabler lsanOff
#else
#define MOA_LSAN_DISABLE()
#endif

#include "RenderTestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/render/StageRenderer.h"
#include "platform/render/sdl/SdlTarget.h"

using namespace platform;

namespace {

// The channel helpers take ARGB words and drop the other channels: 0xFFC86432 gives 0xC8 = 200 for
// red, 0x64 = 100 for green and 0x32 = 50 for blue.
int red(uint32_t c) {
  return (c >> 16) & 255;
}
int green(uint32_t c) {
  return (c >> 8) & 255;
}
int blue(uint32_t c) {
  return c & 255;
}

// Each call makes its own BitmapData, so two solids of one colour still count as two textures in
// the renderer's statistics. Tests that need shared data build the Bitmap themselves. The 8 pixel
// default leaves a gap of 2 when bitmaps are set 10 apart.
std::shared_ptr<Bitmap> solid(uint32_t argb, int w = 8, int h = 8) {
  return std::make_shared<Bitmap>(std::make_shared<BitmapData>(w, h, argb));
}

// The rectangle is drawn at x, y in the shape's own space and the shape's position stays at 0, so
// a later setPosition is added to these coordinates. The colour has no alpha byte; opacity comes
// only from `alpha`.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->beginFill(rgb, alpha);
  s->drawRect(x, y, w, h);
  return s;
}

// Bounds of the pixels that differ from `bg` inside the rectangle, as {left, right} (right exclusive).
std::pair<int, int> inkColumns(const StageRenderer& r, int x0, int y0, int x1, int y1, uint32_t bg) {
  // The bounds start crossed over, so a rectangle without ink returns {x1, x0}, with right not
  // above left. Callers can therefore test for ink by a positive width, or by right being above
  // x0.
  int lo = x1, hi = x0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if ((r.pixel(x, y) & 0xFFFFFF) != (bg & 0xFFFFFF)) lo = std::min(lo, x), hi = std::max(hi, x + 1);
    }
  }
  return {lo, hi};
}

// Each channel is multiplied, then offset, then limited to 255, starting from 200, 100, 50. For
// `off`, red is 200 - 40 = 160 and blue 50 + 100 = 150; for `mul`, green is 100 * 0.25 = 25. The
// tolerance of 1 leaves room for rounding. Each case has its own 10 pixel column, sampled 4 pixels
// in.
TEST(StageRenderer, ColourTransformsGiveExactColours) {
  Stage st(40, 10);
  st.setColor(0x000000);
  struct Case {
    ColorTransform ct;
    int r, g, b;
  };
  ColorTransform mul;
  mul.redMultiplier = 0.5, mul.greenMultiplier = 0.25;
  ColorTransform white;
  white.redMultiplier = white.greenMultiplier = white.blueMultiplier = 0;
  white.redOffset = white.greenOffset = white.blueOffset = 255;
  ColorTransform off;
  off.blueOffset = 100, off.redOffset = -40;
  ColorTransform bright;
  bright.greenMultiplier = 2;
  const Case cases[] = {
      {mul, 100, 25, 50}, {white, 255, 255, 255}, {off, 160, 100, 150}, {bright, 200, 200, 50}};
  for (int i = 0; i < 4; ++i) {
    auto b = solid(0xFFC86432);  // 200, 100, 50
    b->setX(i * 10);
    b->setColorTransform(cases[i].ct);
    st.addChild(b);
  }
  auto r = StageRenderer::createSoftware(40, 10);
  r->render(st);
  for (int i = 0; i < 4; ++i) {
    uint32_t p = r->pixel(i * 10 + 4, 4);
    EXPECT_NEAR(red(p), cases[i].r, 1) << "case " << i;
    EXPECT_NEAR(green(p), cases[i].g, 1) << "case " << i;
    EXPECT_NEAR(blue(p), cases[i].b, 1) << "case " << i;
  }
}

// Six tints of one data need more copies than the limit checked at the end, so copies have to be
// given up and made again while the frame is being drawn. Each column must still show its own
// tint, from 40 up to 240, and the second frame repeats this with a cache that is already full.
TEST(StageRenderer, ManyTintsOfOneBitmapInOneFrame) {
  Stage st(60, 10);
  auto data = std::make_shared<BitmapData>(10, 10, 0xFF000000);
  for (int i = 0; i < 6; ++i) {
    auto b = std::make_shared<Bitmap>(data);
    b->setX(i * 10);
    ColorTransform ct;
    ct.redOffset = 40 * (i + 1);
    b->setColorTransform(ct);
    st.addChild(b);
  }
  auto r = StageRenderer::createSoftware(60, 10);
  for (int frame = 0; frame < 2; ++frame) {
    r->render(st);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(red(r->pixel(i * 10 + 5, 5)), 40 * (i + 1)) << i;
  }
  EXPECT_LE(r->stats().bitmapTextures, 5) << "tinted copies per bitmap data are bounded";
}

// Two nested alphas of 0.5 leave a quarter: 255 * 0.25 is about 64. Red is also halved by the
// outer container, giving about 32. The bitmap at x = 4 and the shape at x = 14 must agree, since
// both kinds of content inherit the same values.
TEST(StageRenderer, AlphaAndTintsMultiplyDownTheTree) {
  Stage st(20, 10);
  st.setColor(0x000000);
  auto outer = std::make_shared<Container>();
  outer->setAlpha(0.5);
  ColorTransform halfRed;
  halfRed.redMultiplier = 0.5;
  outer->setColorTransform(halfRed);
  st.addChild(outer);
  auto inner = std::make_shared<Container>();
  inner->setAlpha(0.5);
  outer->addChild(inner);
  inner->addChild(solid(0xFFFFFFFF));
  auto shape = rect(10, 0, 10, 10, 0xFFFFFF);
  inner->addChild(shape);
  auto r = StageRenderer::createSoftware(20, 10);
  r->render(st);
  for (int x : {4, 14}) {
    uint32_t p = r->pixel(x, 4);
    EXPECT_NEAR(green(p), 64, 2) << x;  // white at a quarter over black
    EXPECT_NEAR(red(p), 32, 2) << x;    // and red halved as well
  }
}

// The mask covers 15..25 by 5..15 while the content fills the stage. The sampled pixels lie inside
// it, to its left, and outside it in both directions. Magenta appears nowhere else in the scene,
// so a single such pixel means the mask itself was drawn.
TEST(StageRenderer, MaskKeepsContentOnlyWhereTheMaskIsAndIsNotDrawn) {
  Stage st(40, 20);
  st.setColor(0x000000);
  auto content = solid(0xFF00FF00, 40, 20);
  st.addChild(content);
  auto m = rect(0, 0, 10, 10, 0xFF00FF);
  m->setPosition(15, 5);
  st.addChild(m);
  content->setMask(m);
  auto r = StageRenderer::createSoftware(40, 20);
  r->render(st);
  EXPECT_EQ(r->pixel(20, 10) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(r->pixel(5, 10) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(r->pixel(30, 2) & 0xFFFFFF, 0x000000u);
  for (uint32_t p : r->pixels()) ASSERT_NE(p & 0xFFFFFF, 0xFF00FFu) << "the mask was drawn";
  // A half transparent mask keeps half the content.
  m->setAlpha(0.5);
  // The old mask moves to 0..10 across and keeps y = 5, so it now covers pixel (5, 10) and stays
  // clear of the new mask at 15..25.
  m->setX(0);
  auto half = rect(0, 0, 10, 10, 0xFFFFFF, 0.5);
  half->setPosition(15, 5);
  st.addChild(half);
  content->setMask(half);
  r->render(st);
  EXPECT_NEAR(green(r->pixel(20, 10)), 128, 2);
  // The old mask is no longer a mask and is drawn at its alpha.
  EXPECT_NEAR(red(r->pixel(5, 10)), 128, 2);
  // Both the new white mask and the old magenta one have full blue and the content has none, so
  // blue here would mean that a mask was drawn over the content.
  EXPECT_EQ(blue(r->pixel(20, 10)), 0);
}

// The masks cover 0..20 and 10..40, so only their overlap at 10..20 may show. Pixel 5 is cut by
// the outer mask, 25 by the inner one, and 15 passes both.
TEST(StageRenderer, MasksNestAndAMaskHoldingItsOwnContentEnds) {
  Stage st(40, 20);
  st.setColor(0x000000);
  auto outer = std::make_shared<Container>();
  st.addChild(outer);
  auto content = solid(0xFFFFFFFF, 40, 20);
  outer->addChild(content);
  auto innerMask = rect(0, 0, 20, 20, 0xFFFFFF);  // left half
  outer->addChild(innerMask);
  content->setMask(innerMask);
  auto outerMask = rect(10, 0, 30, 20, 0xFFFFFF);  // right three quarters
  st.addChild(outerMask);
  outer->setMask(outerMask);
  auto r = StageRenderer::createSoftware(40, 20);
  r->render(st);
  EXPECT_EQ(r->pixel(5, 10) & 0xFFFFFF, 0u);
  EXPECT_EQ(r->pixel(15, 10) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(r->pixel(25, 10) & 0xFFFFFF, 0u);

  // A mask holding an object that it masks too would draw itself for ever: it is cut off and logged.
  std::string logged;
  // The log is given the address of a local string, so the capture is ended with nullptr before
  // the string goes out of scope.
  log::captureInto(&logged);
  auto loop = std::make_shared<Container>();
  st.addChild(loop);
  auto inside = solid(0xFFFF0000, 10, 10);
  loop->addChild(inside);
  // To draw `loop` as a mask the renderer has to draw `inside`, which again needs `loop` as its
  // mask. `shown` enters the same cycle from outside, as ordinary content whose mask is `loop`.
  inside->setMask(loop);
  auto shown = solid(0xFF00FF00, 5, 5);
  st.addChild(shown);
  shown->setMask(loop);
  r->render(st);
  r->render(st);
  log::captureInto(nullptr);
  EXPECT_NE(logged.find("masks nest too deeply"), std::string::npos) << logged;
  // Cutting the cycle off must not disturb the rest of the frame. This pixel belongs to the first
  // scene and lies beyond the loop's objects, which end at x = 10.
  EXPECT_EQ(r->pixel(15, 10) & 0xFFFFFF, 0xFFFFFFu);
  inside->setMask(nullptr);  // the loop of owners, undone
}

// The upload counter is compared with its value after the first frame, so the test doesn't depend
// on how many uploads that frame took. Translucent red 0x80FF0000 over the black stage shows as
// 0xFF800000, since 255 * 128 / 255 = 128.
TEST(StageRenderer, CachedTextureIsUploadedAgainOnlyAfterAChange) {
  struct Case {
    uint32_t before, after;  // pixel (5, 5) of the data, and what is written there
    uint32_t shownBefore, shownAfter;
    bool shared;  // an opaque texture draws from the data's own pixels: a write shows before markChanged
  };
  const Case cases[] = {{0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF, true},
                        {0x80FF0000, 0x800000FF, 0xFF800000, 0xFF000080, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shared ? "opaque" : "translucent");
    Stage st(10, 10);
    auto data = std::make_shared<BitmapData>(10, 10, c.before);
    st.addChild(std::make_shared<Bitmap>(data));
    auto r = StageRenderer::createSoftware(10, 10);
    r->render(st);
    uint64_t uploads = r->stats().uploads;
    EXPECT_EQ(r->pixel(5, 5), c.shownBefore);
    r->render(st);
    EXPECT_EQ(r->stats().uploads, uploads) << "unchanged data is not uploaded again";
    // Pixels are stored row by row, so (5, 5) in a bitmap 10 wide is 5 * 10 + 5 = 55. Writing
    // through the pointer doesn't tell the renderer about the change; markChanged below does.
    data->mutablePixels()[55] = c.after;
    r->render(st);
    if (c.shared) {
      EXPECT_EQ(r->pixel(5, 5), c.shownAfter) << "no copy of the data's pixels";
    } else {
      EXPECT_EQ(r->pixel(5, 5), c.shownBefore) << "without markChanged the old texture stays";
    }
    EXPECT_EQ(r->stats().uploads, uploads);
    data->markChanged();
    r->render(st);
    EXPECT_EQ(r->pixel(5, 5), c.shownAfter);
    // Exactly one more upload, for the opaque data too, although its new pixel was already visible
    // before markChanged.
    EXPECT_EQ(r->stats().uploads, uploads + 1);
  }
}

TEST(StageRenderer, TexturesOfDestroyedBitmapDataAreReleased) {
  Stage st(10, 10);
  auto bmp = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, 0xFFFFFFFF));
  auto tinted = std::make_shared<Bitmap>(bmp->bitmapData());
  ColorTransform off;
  off.redOffset = 10;
  tinted->setColorTransform(off);
  st.addChild(bmp);
  st.addChild(tinted);
  auto r = StageRenderer::createSoftware(10, 10);
  r->render(st);
  EXPECT_EQ(r->stats().bitmapTextures, 2);  // the data and its tinted copy
  // A weak pointer lets the test watch the data without keeping it alive. Once both bitmaps let go
  // it must be expired, which also shows that the renderer's cache doesn't own the data.
  std::weak_ptr<BitmapData> weak = bmp->bitmapData();
  bmp->setBitmapData(nullptr);
  tinted->setBitmapData(std::make_shared<BitmapData>(2, 2, 0xFF000000));
  ASSERT_TRUE(weak.expired());
  r->render(st);
  // The texture left belongs to the new 2 x 2 data. The entries of the destroyed data go during
  // this render, in which `bmp` has no data at all.
  EXPECT_EQ(r->stats().bitmapTextures, 1);
}

// A hidden bitmap keeps its texture for at least 100 renders, so brief hiding costs no new upload,
// and has lost it after 700. A change to the release limit must stay between these counts or
// change the loops here.
TEST(StageRenderer, TexturesUnusedForManyFramesAreReleased) {
  Stage st(10, 10);
  auto bmp = solid(0xFFFFFFFF);
  st.addChild(bmp);
  auto r = StageRenderer::createSoftware(10, 10);
  r->render(st);
  EXPECT_EQ(r->stats().bitmapTextures, 1);
  bmp->setVisible(false);
  for (int i = 0; i < 100; ++i) r->render(st);
  EXPECT_EQ(r->stats().bitmapTextures, 1) << "kept for a while";
  for (int i = 0; i < 600; ++i) r->render(st);
  EXPECT_EQ(r->stats().bitmapTextures, 0);
  bmp->setVisible(true);
  r->render(st);
  EXPECT_EQ(r->pixel(4, 4), 0xFFFFFFFFu) << "uploaded again";
}

TEST(StageRenderer, NegativeScalesMirror) {
  Stage st(20, 10);
  auto data = std::make_shared<BitmapData>(10, 10, 0xFFFF0000);
  data->fillRect(0, 0, 2, 10, 0xFF0000FF);  // blue left edge
  auto b = std::make_shared<Bitmap>(data);
  // The bitmap is mirrored about its own x, so local column c lands at 20 - c. The blue columns
  // 0..2 end up at 18..20, which makes pixel 19 blue and pixel 11 red, while pixel 5 is outside
  // and shows the stage.
  b->setScaleX(-1);
  b->setX(20);  // covers 10..20, mirrored
  st.addChild(b);
  auto r = StageRenderer::createSoftware(20, 10);
  r->render(st);
  EXPECT_EQ(r->pixel(19, 5), 0xFF0000FFu);
  EXPECT_EQ(r->pixel(11, 5), 0xFFFF0000u);
  EXPECT_EQ(r->pixel(5, 5), 0xFF000000u);
}

// Random transforms (huge, tiny, mirrored, partly outside), masks and tints: every write stays inside the
// frame and the layers (the sanitizers watch), and the frame stays opaque.
void renderRandomScenes(StageRenderer* r, int count) {
  // A fixed seed repeats the same scenes on each run of one build. Another standard library or
  // compiler may give others, because the distribution's algorithm and the order in which call
  // arguments are evaluated are not fixed by the language.
  std::mt19937 rng(7);
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  for (int scene = 0; scene < count; ++scene) {
    Stage st(64, 48);
    std::vector<std::shared_ptr<DisplayObject>> all;
    // Sets the transform and records the object, but doesn't add it to a parent; that happens
    // after the loop, when the container is chosen.
    auto place = [&](const std::shared_ptr<DisplayObject>& o) {
      o->setPosition(uni(-80, 140), uni(-60, 110));
      // The factor is 0 or 1, so about half the objects stay unrotated and the axis-aligned case
      // is drawn as well as the rotated one.
      o->setRotation(uni(-180, 180) * (rng() % 2));
      // About one object in five is stretched up to 40 times across, and separately one in five is
      // squashed to nearly nothing in height. Negative values mirror.
      o->setScaleX(rng() % 5 == 0 ? uni(-40, 40) : uni(-2, 2));
      o->setScaleY(rng() % 5 == 0 ? uni(-0.01, 0.01) : uni(-2, 2));
      o->setAlpha(uni(0, 1));
      all.push_back(o);
    };
    for (int i = 0; i < 6; ++i) {
      auto b = std::make_shared<Bitmap>(
          rendertest::checker(1 + rng() % 40, 1 + rng() % 40, 3, {0xFFFF0000, 0x80FFFFFF, 0x00000000}),
          rng() % 2);
      place(b);
      if (rng() % 3 == 0) {
        ColorTransform ct;
        // The ranges go past what a channel can hold on purpose: negative green multipliers, alpha
        // doubled, and red offsets as large as the whole range.
        ct.redOffset = uni(-255, 255), ct.alphaMultiplier = uni(0, 2), ct.greenMultiplier = uni(-1, 3);
        b->setColorTransform(ct);
      }
      auto s = std::make_shared<Shape>();
      s->beginFill(0x00FF00, uni(0, 1));
      if (rng() % 2) s->lineStyle(uni(0, 30), 0x0000FF);
      // The last argument can reach 80 while the sides reach at most 60, and sides close to zero
      // occur too.
      s->drawRoundRect(uni(-20, 20), uni(-20, 20), uni(0, 60), uni(0, 60), uni(0, 80));
      s->drawEllipse(0, 0, uni(0, 50), uni(0, 50));
      place(s);
      auto t = std::make_shared<TextField>();
      t->setText("모아 1 세");
      t->setMultiline(rng() % 2);
      t->setBoxSize(uni(0, 80), uni(0, 40));
      place(t);
    }
    auto holder = std::make_shared<Container>();
    st.addChild(holder);
    // The cast gives both branches of the conditional the type Container&, so that one expression
    // can pick the stage or the holder as parent.
    for (auto& o : all) (rng() % 2 ? static_cast<Container&>(st) : *holder).addChild(o);
    // The holder is placed only after the loop above; recorded earlier, it could be picked as a
    // child of itself. From here on it is in `all`, so it can be drawn as a mask too.
    place(holder);
    // Both picks are independent, so an object may become its own mask, or a container may be
    // masked by its child. Such cycles are part of what the renderer has to survive.
    all[rng() % all.size()]->setMask(all[rng() % all.size()]);
    holder->setMask(all[rng() % all.size()]);
    // One renderer serves all the scenes while each scene's stage and bitmaps are destroyed, so
    // its cache keeps meeting data that no longer exists.
    r->render(st);
    for (uint32_t p : r->pixels()) ASSERT_EQ(p >> 24, 255u) << "scene " << scene;
    // Masks are shared pointers. A holder masked by its own child would form a cycle that is never
    // freed, so the masks are cleared before the scene ends.
    for (auto& o : all) o->setMask(nullptr);
    holder->setMask(nullptr);
  }
}

TEST(StageRenderer, RandomScenesStayInsideTheirBuffers) {
  renderRandomScenes(StageRenderer::createSoftware(64, 48).get(), 150);
}

TEST(SdlBackend, RandomScenesThroughGeometry) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  // The stage renderer is a temporary that lives until the end of this statement, so it is gone
  // before the SDL renderer it draws through is destroyed. The surface goes last, because the SDL
  // renderer draws into it.
  renderRandomScenes(createSdlStageRenderer(sdl, SdlDrawing::Geometry).get(), 40);
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

// An opaque bitmap over the whole stage makes the clear unnecessary. Each step takes away one
// condition for that: full alpha, visibility, and then complete cover, by a shift of one pixel
// that bares column 0. At half alpha, blue is 0x60 / 2 = 0x30, as the red cover adds none.
TEST(StageRenderer, ClearsToTheStageColourUnlessAnOpaqueBitmapCoversAll) {
  Stage st(16, 16);
  st.setColor(0x204060);
  auto cover = solid(0xFFFF0000, 16, 16);
  st.addChild(cover);
  auto r = StageRenderer::createSoftware(16, 16);
  r->render(st);
  EXPECT_EQ(r->pixel(8, 8), 0xFFFF0000u);
  cover->setAlpha(0.5);
  r->render(st);
  EXPECT_NEAR(blue(r->pixel(8, 8)), 0x30, 1) << "half over the stage colour";
  cover->setVisible(false);
  r->render(st);
  EXPECT_EQ(r->pixel(8, 8), 0xFF204060u);
  cover->setVisible(true);
  cover->setAlpha(1);
  cover->setX(1);
  r->render(st);
  EXPECT_EQ(r->pixel(0, 8), 0xFF204060u);
}

// Only the object outside the stage counts as culled. The invisible one and the one with alpha 0
// appear in neither counter.
TEST(StageRenderer, SkipsWhatCannotBeSeen) {
  Stage st(50, 50);
  auto inside = solid(0xFFFFFFFF);
  auto outside = solid(0xFFFFFFFF);
  outside->setPosition(100, 10);
  auto hidden = solid(0xFFFFFFFF);
  hidden->setVisible(false);
  auto clear = solid(0xFFFFFFFF);
  clear->setAlpha(0);
  for (auto& o : {inside, outside, hidden, clear}) st.addChild(o);
  auto r = StageRenderer::createSoftware(50, 50);
  r->render(st);
  EXPECT_EQ(r->stats().drawn, 1);
  EXPECT_EQ(r->stats().culled, 1);
}

TEST(StageRenderer, LowQualityTurnsSmoothingOff) {
  auto draw = [](bool smooth, const std::string& quality) {
    Stage st(48, 48);
    st.setQuality(quality);
    auto b = std::make_shared<Bitmap>(rendertest::checker(4, 4, 1, {0xFFFFFFFF, 0xFF000000}), smooth);
    // Four texels at scale 12 fill the 48 pixel stage exactly, which gives smoothing wide
    // transitions to show up in.
    b->setScale(12);
    st.addChild(b);
    auto r = StageRenderer::createSoftware(48, 48);
    r->render(st);
    return r->pixels();
  };
  // First shows that smoothing changes the pixels at all; without that, the equality below would
  // prove nothing.
  EXPECT_NE(draw(true, "high"), draw(false, "high"));
  EXPECT_EQ(draw(true, "low"), draw(false, "high"));
}

// The scale is the smaller of 100 / 200 and 100 / 100, so the picture is 50 high with (100 - 50) /
// 2 = 25 above it. The rectangle lands at 50..100 by 50..75: (75, 60) is inside, (45, 60) to its
// left and (75, 80) in the lower bar. At 400 x 200 the scale is 2 and the rectangle reaches the
// last pixel.
TEST(StageRenderer, FitsTheStageIntoAnOutputOfAnotherSize) {
  Stage st(200, 100);
  st.setColor(0x000000);
  st.addChild(rect(100, 50, 100, 50, 0xFFFFFF));
  auto r = StageRenderer::createSoftware(100, 100);  // scale 0.5, 25 pixels above and below
  r->render(st);
  Matrix v = r->viewMatrix();
  EXPECT_DOUBLE_EQ(v.a, 0.5);
  EXPECT_DOUBLE_EQ(v.ty, 25);
  EXPECT_EQ(r->pixel(75, 60) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(r->pixel(45, 60) & 0xFFFFFF, 0u);
  EXPECT_EQ(r->pixel(75, 80) & 0xFFFFFF, 0u);
  r->resize(400, 200);
  r->render(st);
  EXPECT_EQ(r->width(), 400);
  EXPECT_EQ(r->pixel(399, 199) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(StageRenderer, SavesAPngThatReadsBack) {
  Stage st(16, 8);
  st.setColor(0x102030);
  st.addChild(rect(8, 0, 8, 8, 0xFF8000));
  auto r = StageRenderer::createSoftware(16, 8);
  r->render(st);
  std::string path = std::string(MOA_BINARY_DIR) + "/render_save_test.png";
  ASSERT_TRUE(r->savePng(path));
  rendertest::Image img = rendertest::loadPng(path);
  // Removed before the assertions, so a failed one leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_EQ(img.width, 16);
  ASSERT_EQ(img.height, 8);
  EXPECT_EQ(img.argb, r->pixels());
  EXPECT_EQ(img.argb[0], 0xFF102030u);
  EXPECT_EQ(img.argb[15], 0xFFFF8000u);
  EXPECT_FALSE(r->savePng("/nonexistent-folder/x.png"));
}

// Each alignment has its own band of 30 rows, so its ink can be measured alone. Left plus right
// edge is twice the centre of the ink, hence 200 for text centred in a 200 wide box. The small
// margins allow for the blank space around glyphs.
TEST(TextRendering, AlignsLinesWithinTheBox) {
  Stage st(200, 90);
  st.setColor(0xFFFFFF);
  const TextFormat::Align aligns[] = {TextFormat::Align::Left, TextFormat::Align::Center,
                                      TextFormat::Align::Right};
  for (int i = 0; i < 3; ++i) {
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = 20;
    f.align = aligns[i];
    tf->setFormat(f);
    tf->setBoxSize(200, 30);
    tf->setText("모아책숲");
    tf->setY(i * 30);
    st.addChild(tf);
  }
  auto r = StageRenderer::createSoftware(200, 90);
  r->render(st);
  auto left = inkColumns(*r, 0, 0, 200, 30, 0xFFFFFF);
  auto centre = inkColumns(*r, 0, 30, 200, 60, 0xFFFFFF);
  auto right = inkColumns(*r, 0, 60, 200, 90, 0xFFFFFF);
  ASSERT_GT(left.second - left.first, 50) << "text was drawn";
  EXPECT_LE(left.first, 3);
  EXPECT_GE(right.second, 197);
  EXPECT_NEAR(centre.first + centre.second, 200, 4);
  EXPECT_NEAR(centre.second - centre.first, left.second - left.first, 1);
}

// The stage is larger than the 80 pixel box, so text running past the box would leave ink in the
// free columns. The helper returns the last inked row and column, or -1 for each when nothing was
// drawn.
TEST(TextRendering, WrapsMultiLineTextAndClipsToTheBox) {
  auto drawn = [](bool multiline, double boxHeight) {
    Stage st(120, 100);
    st.setColor(0xFFFFFF);
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = 16;
    tf->setFormat(f);
    tf->setMultiline(multiline);
    tf->setBoxSize(80, boxHeight);
    tf->setText("모아책숲 그림책 읽기 1 세");
    st.addChild(tf);
    auto r = StageRenderer::createSoftware(120, 100);
    r->render(st);
    int lastRow = -1, lastCol = -1;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 120; ++x) {
        if ((r->pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
          lastRow = std::max(lastRow, y), lastCol = std::max(lastCol, x);
      }
    }
    return std::make_pair(lastRow, lastCol);
  };
  auto wrapped = drawn(true, 100);
  auto single = drawn(false, 100);
  auto cut = drawn(true, 20);
  EXPECT_GT(wrapped.first, 35) << "several lines";
  EXPECT_LT(wrapped.second, 80);
  EXPECT_LT(single.first, 22) << "one line";
  EXPECT_LT(single.second, 80) << "clipped to the box";
  EXPECT_LT(cut.first, 20);
}

// The box is made 200000 high so that it isn't what limits the text: 3000 lines at size 40 come to
// more than 100,000 rows. One texture and one drawn object show that the text is cut rather than
// split or dropped. It starts 50 pixels above the stage, so part of the image is clipped as well.
TEST(TextRendering, TextTallerThanTheLargestImageIsCut) {
  Stage st(100, 100);
  st.setColor(0xFFFFFF);
  auto tf = std::make_shared<TextField>();
  TextFormat f;
  f.size = 40;
  tf->setFormat(f);
  tf->setMultiline(true);
  tf->setBoxSize(100, 200000);
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "가\n";
  tf->setText(many);
  tf->setY(-50);
  st.addChild(tf);
  auto r = StageRenderer::createSoftware(100, 100);
  r->render(st);
  EXPECT_EQ(r->stats().textTextures, 1);
  EXPECT_EQ(r->stats().drawn, 1);
  EXPECT_GT(inkColumns(*r, 0, 0, 100, 100, 0xFFFFFF).second, 0) << "the first lines are drawn";
}

TEST(TextRendering, ScaledTextIsRasterisedAtItsOutputSize) {
  auto draw = [](double size, double scale) {
    Stage st(120, 40);
    st.setColor(0xFFFFFF);
    auto holder = std::make_shared<Container>();
    holder->setScale(scale);
    st.addChild(holder);
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = size;
    tf->setFormat(f);
    // Dividing the box by the scale keeps it at 120 x 40 on the output. Size 10 at scale 3 should
    // then look like size 30 unscaled, which enlarging a small raster would not give.
    tf->setBoxSize(120 / scale, 40 / scale);
    tf->setText("모아 1 세");
    holder->addChild(tf);
    auto r = StageRenderer::createSoftware(120, 40);
    r->render(st);
    return rendertest::Image{120, 40, r->pixels()};
  };
  rendertest::Diff d = rendertest::compare(draw(30, 1), draw(10, 3), 16);
  EXPECT_LT(d.differing, 40) << "largest difference " << d.maxChannel;
}

TEST(TextRendering, TextInAFittedStageIsDrawnOnePixelPerRasterPixel) {
  // The output is 200 x 40 for both calls. A 300 x 60 stage has the same proportions, so it fits
  // at 2/3 in both directions without bars that would shift the text.
  auto draw = [](int stageW, int stageH, double size) {
    Stage st(stageW, stageH);
    st.setColor(0xFFFFFF);
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.size = size;
    tf->setFormat(f);
    tf->setBoxSize(stageW, stageH);
    tf->setText("모아책숲 1 세");
    st.addChild(tf);
    auto r = StageRenderer::createSoftware(200, 40);
    r->render(st);
    return rendertest::Image{200, 40, r->pixels()};
  };
  // Size 28 at a view scale of 2/3 rasterises at 19 pixels: the same pixels as size 19 unscaled, not
  // resampled.
  rendertest::Diff d = rendertest::compare(draw(300, 60, 28), draw(200, 40, 19), 2);
  EXPECT_EQ(d.differing, 0) << "largest difference " << d.maxChannel;
}

TEST(TextMeasure, WorksWithoutARendererOrVideo) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  FontTextMeasurer m(FontLibrary::shared());
  TextFormat f;
  f.size = 20;
  // A width of 0 asks for no wrapping. Four characters at size 20 should take about 80 pixels, so
  // the limits of 60 and 100 don't tie the test to exact font metrics.
  Point one = m.measure("모아책숲", f, 0);
  EXPECT_GT(one.x, 60);
  EXPECT_LT(one.x, 100);
  EXPECT_GT(one.y, 18);
  // The width holds one word and 10 pixels more, so the break falls at the space: the block is as
  // wide as one word and two lines high.
  Point wrapped = m.measure("모아책숲 모아책숲", f, one.x + 10);
  EXPECT_NEAR(wrapped.x, one.x, 1);
  EXPECT_NEAR(wrapped.y, 2 * one.y, 1);
  FontTextMeasurer::install();
  TextField tf;
  tf.setFormat(TextFormat{});
  tf.setText("1 세");
  EXPECT_GT(tf.textWidth(), 0);
  tf.fitBoxToText();
  EXPECT_DOUBLE_EQ(tf.boxWidth(), tf.textWidth());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(TextMeasure, LayoutBreaksAtSpacesAndInsideWordsTooLongForALine) {
  auto fonts = FontLibrary::shared();
  struct Case {
    std::string text;
    int wrap;
    std::vector<std::string> lines;  // empty: only checked for losing nothing
  };
  const Case cases[] = {
      {"모아책숲 그림책", 1000, {"모아책숲 그림책"}},
      {"모아책숲 그림책", 75, {"모아책숲", "그림책"}},
      {"모아책숲   그림책  ", 75, {"모아책숲", "그림책"}},  // spaces at a break are dropped
      {"줄\n\n바꿈", 1000, {"줄", "", "바꿈"}},
      {"모아책숲모아책숲모아책숲", 40, {}},
      {"1 세", 1, {"1", "세"}},
      {"모아책숲모아책숲 1", 40, {}},
  };
  for (const Case& c : cases) {
    TextBlock b = fonts->layout(c.text, false, 16, c.wrap, true);
    std::string joined;
    for (auto& l : b.lines) {
      joined += l.text;
      // A Hangul syllable takes three bytes in UTF-8, so among these texts a line of more than
      // three bytes has at least two characters and could have been broken further.
      if (l.text.size() > 3) {
        EXPECT_LE(l.width, c.wrap) << c.text << " / " << l.text;  // one character may be wider than the line
      }
    }
    if (!c.lines.empty()) {
      std::vector<std::string> got;
      for (auto& l : b.lines) got.push_back(l.text);
      EXPECT_EQ(got, c.lines) << c.text;
    } else {
      std::string expected = c.text;
      // The input's spaces may or may not survive, depending on where the breaks fall, so they are
      // removed from both strings before comparing.
      std::erase(expected, ' ');
      std::erase(joined, ' ');
      EXPECT_EQ(joined, expected) << "nothing lost but the spaces at breaks";
      EXPECT_GE(b.lines.size(), 3u);
    }
    // Empty lines count too: the text with a blank line in the middle is three line heights tall.
    EXPECT_EQ(b.height, static_cast<int>(b.lines.size()) * b.lineHeight);
  }
  // Single-line text is one line whatever it holds.
  EXPECT_EQ(fonts->layout("줄\n바꿈", false, 16, 0, false).lines.size(), 1u);
}

TEST(TextMeasure, MissingFontFileIsNamed) {
  try {
    // The second path is the library's own bold font, so the message can be checked for the one
    // path that doesn't exist.
    FontLibrary lib("/nonexistent/NoSuchFont.ttf", FontLibrary::kBoldFont);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << e.what();
  }
}

// A scene of a rotated half transparent bitmap, a shape with a line, a mask and a tint.
void sdlScene(Stage& st) {
  // expectSameAsHeadless samples fixed pixels of this scene: (75, 45) inside the circular mask,
  // (62, 58) in the masked square but outside the circle, and (85, 9) in the tinted square.
  // Objects moved or added here must leave those three places as they are.
  st.setColor(0x336699);
  auto holder = std::make_shared<Container>();
  holder->setPosition(48, 32);
  holder->setRotation(20);
  holder->setAlpha(0.8);
  st.addChild(holder);
  auto b = std::make_shared<Bitmap>(rendertest::checker(32, 32, 8, {0xFFE04040, 0xFF40C040, 0x80FFFFFF}));
  // Moves the middle of the 32 pixel bitmap onto the holder's origin, so the rotation turns it
  // about its own centre, at the centre of the 96 x 64 stage.
  b->setPosition(-16, -16);
  holder->addChild(b);
  auto s = std::make_shared<Shape>();
  s->beginFill(0xFFFF00, 0.5);
  s->lineStyle(2, 0x000000);
  s->drawEllipse(4, 4, 30, 20);
  st.addChild(s);
  auto masked = solid(0xFF00FF00, 30, 30);
  masked->setPosition(60, 30);
  auto m = std::make_shared<Shape>();
  m->beginFill(0xFFFFFF);
  m->drawCircle(75, 45, 12);
  st.addChild(masked);
  st.addChild(m);
  masked->setMask(m);
  // Multipliers of 0 and offsets of 255 turn any colour white. The square below is black, so it
  // shows only if the offsets are applied.
  ColorTransform white;
  white.redMultiplier = white.greenMultiplier = white.blueMultiplier = 0;
  white.redOffset = white.greenOffset = white.blueOffset = 255;
  auto w = solid(0xFF000000, 10, 10);
  w->setColorTransform(white);
  w->setPosition(80, 4);
  st.addChild(w);
  auto t = std::make_shared<TextField>();
  t->setText("1 세");
  t->setBoxSize(40, 20);
  t->setPosition(4, 40);
  st.addChild(t);
  // Smoothed transparent texels: no dark fringes where opaque and clear texels are blended.
  auto soft = std::make_shared<Bitmap>(rendertest::checker(4, 4, 1, {0xFFFFFFFF, 0x00000000}), true);
  soft->setPosition(38, 0);
  soft->setScale(5);
  st.addChild(soft);
  // Half transparent overlapping content under a half transparent mask.
  auto group = std::make_shared<Container>();
  group->setAlpha(0.6);
  group->addChild(rect(0, 26, 24, 14, 0xFF0000, 0.7));
  group->addChild(rect(10, 28, 24, 12, 0xFFFFFF, 0.5));
  st.addChild(group);
  auto halfMask = rect(4, 27, 28, 13, 0xFFFFFF, 0.5);
  st.addChild(halfMask);
  group->setMask(halfMask);
}

// Draws the scene through `sdl` (96 x 64) and compares it with the headless frame.
void expectSameAsHeadless(SDL_Renderer* sdl, const std::string& name, SdlDrawing how, int maxDiffering) {
  Stage st(96, 64);
  sdlScene(st);
  auto soft = StageRenderer::createSoftware(96, 64);
  soft->render(st);
  auto viaSdl = createSdlStageRenderer(sdl, how);
  viaSdl->render(st);
  viaSdl->render(st);  // cached textures the second time
  EXPECT_EQ(viaSdl->width(), 96);
  rendertest::Image a{96, 64, soft->pixels()}, c{96, 64, viaSdl->pixels()};
  // What the renderer itself holds is that frame.
  std::vector<uint32_t> shown(96 * 64);
  ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), 96 * 4), 0);
  // The frame is opaque, but the alpha read back from an SDL target need not be 255, so it is set
  // before the exact comparison.
  for (auto& p : shown) p |= 0xFF000000u;
  EXPECT_EQ(shown, c.argb);
  rendertest::Diff d = rendertest::compare(a, c, 12);
  EXPECT_LE(d.differing, maxDiffering) << "largest difference " << d.maxChannel;
  EXPECT_EQ(viaSdl->pixel(75, 45) & 0xFFFFFF, 0x00FF00u) << "mask content";
  EXPECT_EQ(viaSdl->pixel(62, 58) & 0xFFFFFF, 0x336699u) << "masked out";
  EXPECT_EQ(viaSdl->pixel(85, 9) & 0xFFFFFF, 0xFFFFFFu) << "tint";
  // Both frames are saved only when too many pixels differ, so that the two renderings can be
  // compared by eye.
  if (d.differing > maxDiffering) {
    std::filesystem::create_directories(std::string(MOA_BINARY_DIR) + "/render-failures");
    rendertest::savePng(a, std::string(MOA_BINARY_DIR) + "/render-failures/" + name + "_headless.png");
    rendertest::savePng(c, std::string(MOA_BINARY_DIR) + "/render-failures/" + name + "_sdl.png");
  }
  std::string path = std::string(MOA_BINARY_DIR) + "/render_sdl_" + name + ".png";
  ASSERT_TRUE(viaSdl->savePng(path));
  EXPECT_EQ(rendertest::loadPng(path).argb, c.argb);
  std::filesystem::remove(path);
}

// The SDL backend on SDL's own software renderer (no window).
TEST(SdlBackend, SoftwareRendererAgreesWithTheHeadlessRasteriser) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  // SDL's software geometry fills edge pixels by other rules: a few percent of pixels differ.
  expectSameAsHeadless(sdl, "software", SdlDrawing::Geometry, 96 * 64 / 25);
  expectSameAsHeadless(sdl, "software_raster", SdlDrawing::Auto, 0);  // the rasteriser, copied onto it
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

// The SDL backend on an accelerated (OpenGL) renderer of a hidden window of the offscreen video driver.
TEST(SdlBackend, OpenGlWindowAgreesWithTheHeadlessRasteriser) {
  // Mesa's drivers keep one-time allocations past their unloading, where no suppression can name them;
  // the same backend is leak-checked on the software renderer above.
  MOA_LSAN_DISABLE();
  if (SDL_VideoInit("offscreen") != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
  SDL_Window* win = SDL_CreateWindow("render test", 0, 0, 96, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  // A missing window also leaves `sdl` null, so the check below covers both failures.
  SDL_Renderer* sdl = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!sdl) {
    // The text is copied first because the SDL calls that follow may replace the error message.
    std::string why = SDL_GetError();
    if (win) SDL_DestroyWindow(win);
    SDL_VideoQuit();
    GTEST_SKIP() << "no accelerated renderer: " << why;
  }
  // The limit is 6144 / 100 = 61 pixels for whatever drawing Auto picks here. With Raster, below,
  // no pixel may differ beyond the channel tolerance.
  expectSameAsHeadless(sdl, "opengl", SdlDrawing::Auto, 96 * 64 / 100);
  expectSameAsHeadless(sdl, "opengl_raster", SdlDrawing::Raster, 0);
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(win);
  SDL_VideoQuit();
}

}  // namespace
