// What an opaque rectangle or picture covers wholly is not drawn, and the frame is the same as when every
// leaf is drawn; curves take their points from their radius.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "RenderTestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/RasterBackend.h"
#include "platform/render/StageRenderer.h"

using namespace platform;

namespace {

// The rasteriser behind a backend that is not one: the renderer draws every leaf through it.
class EveryLeaf : public RenderBackend {
 public:
  EveryLeaf(int w, int h) : raster_(w, h) {}
  int width() const override { return raster_.width(); }
  int height() const override { return raster_.height(); }
  void resize(int w, int h) override { raster_.resize(w, h); }
  // Textures are made by raster_ itself, so those that come back through drawQuad() are ones it
  // can draw. Apart from fillPolygon(), which also keeps a count, the overrides only forward, so a
  // difference in pixels comes from the renderer's choice of what to draw.
  std::unique_ptr<RenderTexture> createTexture(int w, int h, const uint32_t* argb) override {
    return raster_.createTexture(w, h, argb);
  }
  std::unique_ptr<RenderTexture> createSharedTexture(int w, int h, const uint32_t* argb, bool opaque) override {
    return raster_.createSharedTexture(w, h, argb, opaque);
  }
  void begin(uint32_t rgb) override { raster_.begin(rgb); }
  void end() override { raster_.end(); }
  void drawQuad(RenderTexture& tex, const DevPoint p[4], float sx, float sy, float sw, float sh, Rgba mod,
                bool smooth) override {
    raster_.drawQuad(tex, p, sx, sy, sw, sh, mod, smooth);
  }
  void fillPolygon(const DevPoint* outer, const DevPoint* inner, int n, Rgba color) override {
    // Added to on each call and not cleared by begin(), so a test that reads the counts should
    // render a single frame.
    polygonPoints.push_back(n);
    raster_.fillPolygon(outer, inner, n, color);
  }
  void pushLayer(const IRect& r) override { raster_.pushLayer(r); }
  void popMask() override { raster_.popMask(); }
  IRect clip() const override { return raster_.clip(); }
  std::vector<uint32_t> readPixels() const override { return raster_.readPixels(); }

  std::vector<int> polygonPoints;  // the point count of each polygon filled

 private:
  RasterBackend raster_;
};

std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->beginFill(rgb, alpha);
  s->drawRect(x, y, w, h);
  return s;
}

std::shared_ptr<Bitmap> picture(double x, double y, int w, int h, uint32_t argb) {
  // The OR lightens the second colour but leaves the alpha bits alone, so the picture is opaque
  // throughout exactly when argb is: 0xFF804020 pairs with 0xFFB07030.
  auto b = std::make_shared<Bitmap>(rendertest::checker(w, h, 3, {argb, argb | 0x00303030u}));
  b->setPosition(x, y);
  return b;
}

std::shared_ptr<TextField> text(double x, double y, double w, double h) {
  auto t = std::make_shared<TextField>();
  TextFormat f;
  f.size = 12;
  f.color = 0x102030;
  t->setFormat(f);
  t->setBoxSize(w, h);
  t->setText("모아 1 세");
  t->setPosition(x, y);
  return t;
}

// A picture with clear corners and a soft edge around an opaque middle, as panels are drawn.
std::shared_ptr<Bitmap> panel(double x, double y, int w, int h, uint32_t rgb) {
  std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // Distance in pixels to the nearest side, 0 on the outermost ring.
      int edge = std::min({i, j, w - 1 - i, h - 1 - j});
      // Takes in the 3 by 3 block at each corner. In a panel 120 wide, (0, 0) is clear, (3, 0) is
      // on the soft edge with alpha 90 and (3, 1) is opaque. When a side is 6 pixels or shorter,
      // its whole length counts as near a corner, so small panels may have no opaque middle at
      // all.
      bool corner = std::min(i, w - 1 - i) < 3 && std::min(j, h - 1 - j) < 3;
      uint32_t a = corner ? 0 : edge == 0 ? 90 : 255;
      px[static_cast<std::size_t>(j) * w + i] = (a << 24) | rgb;
    }
  }
  auto b = std::make_shared<Bitmap>(std::make_shared<BitmapData>(w, h, std::move(px)));
  b->setPosition(x, y);
  return b;
}

struct Hidden {
  // Counts for one frame, read after the second. One leaf can add more than 1 to trimmed: a strip
  // with two covers cut out of it counts 2.
  int occluded = 0, trimmed = 0;
};

// The stage drawn with occlusion and with every leaf: the pixels must agree. Returns the leaves skipped
// and those drawn in part.
Hidden drawBoth(const Stage& st, int w, int h) {
  auto culling = StageRenderer::createSoftware(w, h);
  StageRenderer every(std::make_unique<EveryLeaf>(w, h));
  // Twice: the second frame starts over the first one's pixels.
  for (int frame = 0; frame < 2; ++frame) {
    culling->render(st);
    every.render(st);
    std::vector<uint32_t> a = culling->pixels(), b = every.pixels();
    int differing = 0;
    // Differing pixels are summed so that a bad frame gives one failure, not thousands.
    for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    EXPECT_EQ(differing, 0) << "frame " << frame;
    // Proves that the reference frame was drawn without any culling; otherwise both renderers
    // could share a mistake and still agree.
    EXPECT_EQ(every.stats().occluded + every.stats().trimmed, 0);
  }
  return Hidden{culling->stats().occluded, culling->stats().trimmed};
}

}  // namespace

TEST(Occlusion, WhatALaterOpaqueCoverHidesWhollyIsNotDrawn) {
  // The cases below fill these fields by position, so their order matters. A case that gives no
  // trimmed count expects 0, not just any number.
  struct Case {
    const char* what;
    std::function<void(Stage&)> build;
    int occluded;
    int trimmed = 0;
    int w = 64, h = 48;
  };
  const Case cases[] = {
      {"a picture, a shape and a text under a full-stage rectangle",
       [](Stage& st) {
         st.addChild(picture(0, 0, 64, 48, 0xFF804020));
         st.addChild(rect(10, 10, 20, 20, 0x00FF00, 0.5));
         st.addChild(text(4, 4, 40, 20));
         st.addChild(rect(0, 0, 64, 48, 0x2040C0));
       },
       3},
      {"stacked full-stage rectangles: all but the top one",
       [](Stage& st) {
         // Each rectangle has its own grey, so keeping the wrong one would change the pixels.
         for (int i = 0; i < 4; ++i) st.addChild(rect(0, 0, 64, 48, 0x101010u * (i + 1)));
       },
       3},
      {"under an opaque picture at a fractional place (drawn snapped)",
       [](Stage& st) {
         // Spans 20.2 to 30.2 by 12.6 to 22.6, well inside the picture whichever way its place is
         // rounded.
         st.addChild(rect(20.2, 12.6, 10, 10, 0xFF0000));
         st.addChild(picture(15.4, 8.5, 30, 24, 0xFF20A040));
       },
       1},
      {"under a scaled rectangle with fractional edges",
       [](Stage& st) {
         st.addChild(rect(14, 9, 20, 20, 0xFF0000));
         auto cover = rect(0, 0, 10, 10, 0x0000FF);
         cover->setPosition(10.5, 5.5);
         // 10 * 3.1 makes the cover 31 wide, from 10.5 to 41.5, and the red rectangle's 14 to 34
         // lies inside with room to spare.
         cover->setScaleX(3.1);
         cover->setScaleY(3.1);
         st.addChild(cover);
       },
       1},
      {"a masked picture under a full-stage picture",
       [](Stage& st) {
         auto masked = picture(5, 5, 30, 30, 0xFF808080);
         auto mask = rect(10, 10, 10, 10, 0xFFFFFF);
         // The mask is a child of the stage as well, but only the masked picture is expected in
         // the count.
         st.addChild(mask);
         masked->setMask(mask);
         st.addChild(masked);
         st.addChild(picture(0, 0, 64, 48, 0xFF000080));
       },
       1},
      {"a rectangle reaching a pixel beyond the cover",
       [](Stage& st) {
         // Spans x 10 to 31 against the cover's 10 to 30, so the column at 30 stays visible and
         // the leaf has to be drawn.
         st.addChild(rect(10, 10, 21, 10, 0xFF0000));
         st.addChild(rect(10, 10, 20, 10, 0x0000FF));
       },
       0},
      {"a rectangle whose edge is the cover's, a hair outside",
       [](Stage& st) {
         // Only 0.001 outside the cover, yet still expected to be drawn: the containment test must
         // not round such an overhang away.
         st.addChild(rect(9.999, 10, 10, 10, 0xFF0000));
         st.addChild(rect(10, 10, 10, 10, 0x0000FF));
       },
       0},
      {"a translucent cover",
       [](Stage& st) {
         st.addChild(rect(10, 10, 10, 10, 0xFF0000));
         st.addChild(rect(0, 0, 64, 48, 0x0000FF, 0.99));
       },
       0},
      {"a cover faded by its parent",
       [](Stage& st) {
         st.addChild(rect(10, 10, 10, 10, 0xFF0000));
         auto box = std::make_shared<Container>();
         // The rectangle itself is opaque and the fade comes from its parent, so whether a leaf
         // can cover has to be judged by the alpha gathered down the tree.
         box->setAlpha(0.5);
         box->addChild(rect(0, 0, 64, 48, 0x0000FF));
         st.addChild(box);
       },
       0},
      {"a turned cover",
       [](Stage& st) {
         st.addChild(rect(20, 15, 4, 4, 0xFF0000));
         auto cover = rect(-30, -30, 60, 60, 0x0000FF);
         // The turned square does hide the small rectangle completely, but the expected count is
         // 0: a rotated leaf is not taken as a cover.
         cover->setPosition(32, 24);
         cover->setRotation(10);
         st.addChild(cover);
       },
       0},
      {"a picture with one clear texel as the cover",
       [](Stage& st) {
         st.addChild(rect(10, 10, 10, 10, 0xFF0000));
         std::vector<uint32_t> px(64 * 48, 0xFF00FF00u);
         // Texel (12, 12) falls inside the red rectangle at 10 to 20, so red must show through
         // this single hole.
         px[12 * 64 + 12] = 0;
         st.addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(64, 48, std::move(px))));
       },
       0},
      {"a cover drawn before",
       [](Stage& st) {
         st.addChild(rect(0, 0, 64, 48, 0x0000FF));
         st.addChild(rect(10, 10, 10, 10, 0xFF0000));
       },
       0},
      {"a text whose box is inside the cover but drawn larger",
       [](Stage& st) {
         auto t = text(0, 0, 40, 20);
         t->setPosition(12, 12);
         // The scaled box, 12 to 53.6 by 12 to 32.8, still fits the cover's 11 to 54 by 11 to 33.
         // The text is drawn larger than that box, so judging by the box alone would wrongly skip
         // it.
         t->setScale(1.04);
         st.addChild(t);
         st.addChild(rect(11, 11, 43, 22, 0x0000FF));
       },
       0},
      {"a full-stage picture and fill under the opaque middle of a panel and of a rounded rectangle",
       [](Stage& st) {
         st.addChild(picture(0, 0, 160, 120, 0xFF804020));
         st.addChild(rect(0, 0, 160, 120, 0x00FF00, 0.5));
         // Clear corners and a soft edge keep the whole panel from being a cover; only its opaque
         // middle can be cut out of what lies below. No leaf is hidden wholly here, so occluded
         // stays 0.
         st.addChild(panel(9.6, 10.2, 120, 90, 0x3050A0));
         auto round = std::make_shared<Shape>();
         round->beginFill(0xC0C0C0, 1);
         round->drawRoundRect(40.5, 20.5, 110, 95, 24);
         st.addChild(round);
       },
       0, 3, 160, 120},
      {"a strip under two pages with a column between them: both pages left out of it",
       [](Stage& st) {
         // The pages end at x 80 and start again at 81, so a single column of the strip remains
         // visible. Nothing lies over the pages themselves, and the 2 in trimmed stands for the
         // two pages cut from this one strip.
         st.addChild(rect(-100, 0, 400, 120, 0x808080));
         st.addChild(picture(-80, 0, 160, 120, 0xFF204080));
         st.addChild(picture(81, 0, 160, 120, 0xFF802040));
       },
       0, 2, 160, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage st(c.w, c.h);
    st.setColor(0x406080);
    c.build(st);
    // Also compares the pixels, so the cases that expect no culling are checked for a correct
    // frame too.
    Hidden hidden = drawBoth(st, c.w, c.h);
    EXPECT_EQ(hidden.occluded, c.occluded);
    EXPECT_EQ(hidden.trimmed, c.trimmed);
  }
}

TEST(Occlusion, RandomUprightScenesDrawTheSamePixels) {
  // The fixed seed repeats the scenes from run to run with one toolchain. Another standard library
  // may build different ones, since the results of uniform_real_distribution and the order in
  // which call arguments are evaluated are not fixed by the language.
  std::mt19937 rng(11);
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  // Places on halves and quarters of pixels and a little off them, where the rules of pixel centres bite.
  auto coord = [&](double lo, double hi) {
    // Rounds to the nearest quarter: 12.37 * 4 = 49.48 becomes 49, which gives 12.25. One value in
    // four is then moved by up to 0.001 to either side.
    double v = std::round(uni(lo, hi) * 4) / 4;
    return rng() % 4 == 0 ? v + uni(-1e-3, 1e-3) : v;
  };
  Hidden hidden;
  for (int scene = 0; scene < 200; ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    Stage st(160, 100);
    st.setColor(0x102030);
    auto holder = std::make_shared<Container>();
    holder->setPosition(coord(-4, 4), coord(-4, 4));
    if (rng() % 3 == 0) holder->setScale(uni(0.5, 2));
    for (int i = 0; i < 10; ++i) {
      std::shared_ptr<DisplayObject> o;
      switch (rng() % 6) {
        case 0:
        case 1: {
          auto s = rect(coord(-20, 130), coord(-20, 90), coord(0, 170), coord(0, 110), rng() & 0xFFFFFF,
                        rng() % 4 == 0 ? uni(0, 1) : 1);
          if (rng() % 4 == 0) s->lineStyle(uni(0, 3), 0xFFFFFF);
          // A second rectangle in the same shape, so the leaf is no longer one plain rectangle and
          // its bounds may take in ground it does not paint.
          if (rng() % 4 == 0) s->drawRect(coord(-20, 130), coord(-20, 90), coord(0, 60), coord(0, 60));
          o = s;
          break;
        }
        case 2:
          // The 1 + keeps width and height from being zero. About one picture in five is
          // translucent and so must not hide anything.
          o = picture(coord(-20, 130), coord(-20, 90), 1 + rng() % 160, 1 + rng() % 100,
                      rng() % 5 == 0 ? 0x80FFFFFFu : 0xFF000000u | (rng() & 0xFFFFFF));
          break;
        case 3:
          o = panel(coord(-20, 130), coord(-20, 90), 1 + rng() % 160, 1 + rng() % 100, rng() & 0xFFFFFF);
          break;
        case 4: {
          auto s = std::make_shared<Shape>();
          s->beginFill(rng() & 0xFFFFFF, 1);
          s->drawRoundRect(coord(-20, 130), coord(-20, 90), coord(0, 150), coord(0, 100), uni(0, 60));
          o = s;
          break;
        }
        default:
          o = text(coord(-20, 130), coord(-20, 90), coord(0, 150), coord(0, 40));
          break;
      }
      // About one object in 24 gets a negative scale and is mirrored, which puts its left edge on
      // the right.
      if (rng() % 4 == 0) o->setScaleX(uni(0.5, 1.5) * (rng() % 6 == 0 ? -1 : 1));
      if (rng() % 4 == 0) o->setScaleY(uni(0.5, 1.5));
      if (rng() % 10 == 0) o->setAlpha(uni(0, 1));
      (rng() % 2 ? static_cast<Container&>(st) : *holder).addChild(o);
    }
    // Added after the loop, so what the holder contains is drawn over the objects put straight on
    // the stage, whatever order they were made in.
    st.addChild(holder);
    Hidden h = drawBoth(st, 160, 100);
    hidden.occluded += h.occluded, hidden.trimmed += h.trimmed;
    // Stops at the first bad scene, whose number the trace reports, rather than repeating the
    // failure up to 200 times.
    if (::testing::Test::HasFailure()) break;
  }
  // Equal pixels alone would also pass if nothing were ever culled, so both kinds must have
  // occurred somewhere in the run.
  EXPECT_GT(hidden.occluded, 0) << "the scenes hide whole leaves";
  EXPECT_GT(hidden.trimmed, 0) << "the scenes hide parts of leaves";
}

TEST(Occlusion, RoundedCornersTakeTheirPointsFromTheirRadius) {
  // A wide panel with small corners, and an ellipse as large.
  Stage st(200, 100);
  auto panel = std::make_shared<Shape>();
  panel->beginFill(0xFFFFFF, 1);
  panel->drawRoundRect(0, 0, 200, 100, 16);  // corners of radius 8
  auto ellipse = std::make_shared<Shape>();
  ellipse->beginFill(0xFFFFFF, 0.5);
  ellipse->drawEllipse(0, 0, 200, 100);
  st.addChild(panel);
  st.addChild(ellipse);
  auto backend = std::make_unique<EveryLeaf>(200, 100);
  // Ownership moves to the renderer on the next line; this plain pointer stays valid only as long
  // as r lives.
  EveryLeaf* polygons = backend.get();
  StageRenderer r(std::move(backend));
  r.render(st);
  // Must stop the test on failure, because the lines below index both entries.
  ASSERT_EQ(polygons->polygonPoints.size(), 2u);
  // 1.5 sqrt(radius) segments a quarter turn: 5 for the corners (six points each), 15 for the ellipse.
  EXPECT_EQ(polygons->polygonPoints[0], 4 * 6);
  // The larger half axis, 100, sets the count: 1.5 * 10 = 15 segments. Quarters of an ellipse meet
  // in shared points, so each adds 15, while a corner of radius 8 rounds 4.24 up to 5 segments and
  // needs both its ends, hence six points.
  EXPECT_EQ(polygons->polygonPoints[1], 4 * 15);
}

TEST(Occlusion, TranslucentFillsBlendEveryPixelAlike) {
  // Spans of every length up to a few blocks of four, over a ground of varied pixels.
  Stage st(24, 20);
  st.addChild(std::make_shared<Bitmap>(
      rendertest::checker(24, 20, 1, {0xFF102030, 0xFFF0E0D0, 0xFF808080, 0xFF00FF7F, 0xFFFFFFFF})));
  // Strip n lies on row n, starts at x 1 and is n pixels long, so each row from 1 to 19 tests its
  // own span length.
  for (int n = 1; n <= 19; ++n) st.addChild(rect(1, n, n, 1, 0x40C0FF, 0.37));
  auto r = StageRenderer::createSoftware(24, 20);
  r->render(st);
  auto ground = rendertest::checker(24, 20, 1, {0xFF102030, 0xFFF0E0D0, 0xFF808080, 0xFF00FF7F, 0xFFFFFFFF});
  const uint32_t a = 94;  // 0.37 of 255
  // Multiplies by a / 255 with rounding, in integers: 0x40 gives 64 * 94 + 128 = 6144, then (6144
  // + 24) >> 8 = 24, where the exact value is 23.6.
  auto pm = [&](uint32_t v) {
    uint32_t t = v * a + 128;
    return (t + (t >> 8)) >> 8;
  };
  const uint32_t src[3] = {pm(0x40), pm(0xC0), pm(0xFF)};
  for (int y = 1; y <= 19; ++y) {
    for (int x = 0; x < 24; ++x) {
      uint32_t d = ground->pixels()[static_cast<std::size_t>(y) * 24 + x];
      uint32_t want = d;
      if (x >= 1 && x < 1 + y) {
        want = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
          uint32_t dc = (d >> (16 - 8 * c)) & 255;
          // The ground is weighted by 256 - a = 162 and shifted down, not divided by 255: a ground
          // channel of 128 under red gives 24 + 81 = 105. At most 94 + 161 = 255 results, so no
          // channel carries into the next.
          want |= (src[c] + ((dc * (256 - a)) >> 8)) << (16 - 8 * c);
        }
      }
      ASSERT_EQ(r->pixel(x, y), want) << x << ", " << y;
    }
  }
}
