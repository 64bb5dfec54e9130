// Frames drawn only where they changed (renderChanges) hold the same pixels as whole frames, and opaque
// data that keeps no alpha draws as if its alpha were 255.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "RenderTestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/FrameChanges.h"
#include "platform/render/StageRenderer.h"

using namespace platform;

namespace {

BitmapDataPtr noise(int w, int h, uint32_t seed, bool translucent) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
  for (auto& p : px) p = (rng() & 0xFFFFFFu) | (translucent ? (rng() & 0xFF000000u) : 0xFF000000u);
  return std::make_shared<BitmapData>(w, h, std::move(px));
}

// Pixels that differ between two frames.
int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// A screen of every kind of leaf: a backdrop, a rotated smooth picture running off the left edge, shapes
// with lines, text, a translucent panel and a masked group.
struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(1920, 1080);
  std::shared_ptr<Bitmap> backdrop, picture, video;
  std::shared_ptr<Shape> box, ring, panel, maskShape;
  std::shared_ptr<TextField> label;
  std::shared_ptr<Container> group, masked;

  Scene() {
    stage->setColor(0x203040);
    backdrop = std::make_shared<Bitmap>(rendertest::checker(480, 270, 30, {0xFF80A0C0, 0xFFC0A080}));
    backdrop->setScale(4);
    picture = std::make_shared<Bitmap>(noise(300, 200, 7, true), true);
    picture->setPosition(-90, 400);
    picture->setRotation(17);
    picture->setScaleX(1.3);
    video = std::make_shared<Bitmap>(noise(320, 180, 9, false), true);
    video->setPosition(1400, 700);
    box = std::make_shared<Shape>();
    box->beginFill(0xE04020);
    box->lineStyle(6, 0x102030);
    box->drawRoundRect(0, 0, 260, 140, 30);
    box->setPosition(700, 120);
    ring = std::make_shared<Shape>();
    ring->lineStyle(3, 0xF0F000);
    ring->beginFill(0x000000, 0);
    ring->drawCircle(0, 0, 90);
    ring->setPosition(1200, 300);
    panel = std::make_shared<Shape>();
    panel->beginFill(0xFFFFFF, 0.4);
    panel->drawRect(0, 0, 500, 300);
    panel->setPosition(600, 500);
    label = std::make_shared<TextField>();
    label->setText("오늘의 학습 1");
    TextFormat f;
    f.size = 48;
    f.color = 0x102040;
    label->setFormat(f);
    label->setBoxSize(400, 70);
    label->setPosition(650, 560);
    group = std::make_shared<Container>();
    group->addChild(box);
    group->addChild(ring);
    masked = std::make_shared<Container>();
    auto inside = std::make_shared<Bitmap>(noise(400, 400, 11, false), true);
    masked->addChild(inside);
    masked->setPosition(100, 600);
    maskShape = std::make_shared<Shape>();
    maskShape->beginFill(0xFFFFFF);
    maskShape->drawCircle(200, 200, 150);
    maskShape->setPosition(100, 600);
    masked->setMask(maskShape);
    for (auto obj : std::vector<DisplayObjectPtr>{backdrop, picture, group, panel, label, masked, maskShape, video})
      stage->addChild(obj);
  }
};

class FrameChangesTest : public ::testing::TestWithParam<std::pair<int, int>> {};

// Each change, then a frame drawn only where it changed against a whole frame of the same tree.
TEST_P(FrameChangesTest, AFrameDrawnWhereItChangedEqualsAWholeFrame) {
  auto [w, h] = GetParam();
  Scene s;
  auto changes = StageRenderer::createSoftware(w, h);
  auto whole = StageRenderer::createSoftware(w, h);
  ASSERT_TRUE(changes->renderChanges(*s.stage)) << "the first frame is drawn";
  EXPECT_FALSE(changes->renderChanges(*s.stage)) << "nothing changed";
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a shape moves", [&] { s.box->setX(s.box->x() + 37.5); }},
      {"a shape is drawn again", [&] {
         s.ring->clear();
         s.ring->lineStyle(9, 0x00FF00);
         s.ring->drawCircle(0, 0, 60);
       }},
      {"a highlight blinks off", [&] { s.ring->setVisible(false); }},
      {"and on", [&] { s.ring->setVisible(true); }},
      {"text changes", [&] { s.label->setText("둘째 날"); }},
      {"the panel fades", [&] { s.panel->setAlpha(0.7); }},
      {"a group moves", [&] { s.group->setPosition(-40, 25); }},
      {"children swap", [&] { s.group->swapChildren(s.box.get(), s.ring.get()); }},
      {"the rotated picture turns", [&] { s.picture->setRotation(23); }},
      {"its pixels change", [&] {
         s.picture->bitmapData()->fillRect(20, 20, 60, 40, 0x8000FF00);
       }},
      {"the mask moves", [&] { s.maskShape->setX(s.maskShape->x() + 80); }},
      {"the masked group scrolls", [&] { s.masked->getChildAt(0)->setY(-50); }},
      {"a video frame comes", [&] {
         auto& d = s.video->bitmapData();
         uint32_t* px = d->mutablePixels();
         for (int i = 0; i < d->width() * d->height(); ++i) px[i] = (px[i] * 2654435761u) & 0x00FFFFFFu;
         d->setOpaque(true);
         d->markChanged();
       }},
      {"a leaf leaves", [&] { s.group->removeChild(s.box.get()); }},
      {"a leaf comes", [&] {
         auto extra = std::make_shared<Shape>();
         extra->beginFill(0x3050F0, 0.5);
         extra->drawEllipse(0, 0, 300, 120);
         extra->setPosition(1500, 100);
         s.stage->addChild(extra);
       }},
      {"a tint", [&] {
         ColorTransform ct;
         ct.redOffset = 60;
         s.backdrop->setColorTransform(ct);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(changes->renderChanges(*s.stage));
    whole->render(*s.stage);
    EXPECT_EQ(differing(changes->pixels(), whole->pixels()), 0);
    EXPECT_FALSE(changes->renderChanges(*s.stage)) << "drawn once per change";
  }
  // A change that shows nothing draws nothing.
  s.ring->setVisible(false);
  s.ring->setX(0);
  EXPECT_TRUE(changes->renderChanges(*s.stage));
  s.ring->setX(50);
  EXPECT_FALSE(changes->renderChanges(*s.stage)) << "an invisible object moved";
}

INSTANTIATE_TEST_SUITE_P(Outputs, FrameChangesTest,
                         ::testing::Values(std::make_pair(1920, 1080), std::make_pair(1280, 720)));

TEST(FrameChanges, SmallChangesGiveSmallRectanglesAndLargeOnesTheWholeOutput) {
  Scene s;
  FrameChanges changes;
  Matrix view;
  EXPECT_EQ(changes.update(*s.stage, view, 1920, 1080).size(), 1u);
  EXPECT_TRUE(changes.update(*s.stage, view, 1920, 1080).empty());
  s.ring->setVisible(false);
  auto rects = changes.update(*s.stage, view, 1920, 1080);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_LT(rects[0].w * rects[0].h, 200 * 200) << "about the ring's 180 x 180";
  EXPECT_GE(rects[0].w, 186);
  s.backdrop->setAlpha(0.5);
  rects = changes.update(*s.stage, view, 1920, 1080);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].w * rects[0].h, 1920 * 1080);
  changes.update(*s.stage, view, 1920, 1080);
  EXPECT_EQ(changes.update(*s.stage, view, 1280, 720).size(), 1u) << "a new output is drawn whole";
}

// Separate changes, none of which overlaps another, are given one by one while together they cover at most
// 60 % of the output, and as the whole output past that: blocks laid out in a grid apart from each other,
// all faded in one frame.
TEST(FrameChanges, SeparateChangesPastSixtyPercentGiveTheWholeOutput) {
  struct Case {
    const char* what;
    int columns, rows, blockW, blockH;
    bool whole;
  };
  // Each block reaches 2 pixels past its edges (within the output); 60 % of a 1920 x 1080 output is
  // 1,244,160 pixels.
  const Case cases[] = {
      {"four columns at 59.7 %", 4, 1, 283, 1080, false},  // just under
      {"four columns at 60.1 %", 4, 1, 285, 1080, true},   // just over
      {"eight blocks at 59.5 %", 4, 2, 286, 530, false},   // as many rectangles as are given
      {"eight blocks at 60.4 %", 4, 2, 290, 530, true},    // just over, in eight pieces
      {"three blocks at 20 %", 3, 1, 236, 584, false},     // far under
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage stage(1920, 1080);
    std::vector<std::shared_ptr<Shape>> blocks;
    for (int row = 0; row < c.rows; ++row) {
      for (int col = 0; col < c.columns; ++col) {
        auto b = std::make_shared<Shape>();
        b->beginFill(0x40A0E0);
        b->drawRect(0, 0, c.blockW, c.blockH);
        b->setPosition(col * 1920 / c.columns, row * 1080 / c.rows);
        stage.addChild(b);
        blocks.push_back(b);
      }
    }
    FrameChanges changes;
    Matrix view;
    ASSERT_EQ(changes.update(stage, view, 1920, 1080).size(), 1u);
    ASSERT_TRUE(changes.update(stage, view, 1920, 1080).empty());
    for (auto& b : blocks) b->setAlpha(0.5);
    auto rects = changes.update(stage, view, 1920, 1080);
    if (c.whole) {
      EXPECT_EQ(rects.size(), 1u);
      EXPECT_TRUE(rects.size() == 1 && rects[0].x == 0 && rects[0].y == 0 && rects[0].w == 1920 &&
                  rects[0].h == 1080)
          << "the whole output";
      continue;
    }
    EXPECT_EQ(rects.size(), blocks.size()) << "one rectangle a block";
    int64_t total = 0;
    for (const IRect& r : rects) total += int64_t{r.w} * r.h;
    EXPECT_LE(static_cast<double>(total), 0.6 * 1920 * 1080);
  }
}

// Upright text whose raster size rounds up is drawn 1:1 a little larger than its box: a change of it is
// drawn again over all it reached (here the box ends 600 px out, its glyphs up to 2 % further).
TEST(FrameChanges, TextDrawnLargerThanItsBoxIsDrawnAgainWhole) {
  auto stage = std::make_shared<Stage>(1920, 1080);
  auto label = std::make_shared<TextField>();
  TextFormat f;
  f.size = 22;  // 14.67 px on a 1280 x 720 output: rasterised at 15
  f.color = 0xFFFFFF;
  f.align = TextFormat::Align::Right;
  label->setFormat(f);
  label->setBoxSize(900, 40);
  label->setText("88888888");
  label->setPosition(100, 100);
  stage->addChild(label);
  auto changes = StageRenderer::createSoftware(1280, 720);
  auto whole = StageRenderer::createSoftware(1280, 720);
  ASSERT_TRUE(changes->renderChanges(*stage));
  label->setText("");
  ASSERT_TRUE(changes->renderChanges(*stage));
  whole->render(*stage);
  EXPECT_EQ(differing(changes->pixels(), whole->pixels()), 0);
}

// A leaf partly under an opaque cover is skipped only where the cover hides it, whatever region the last
// frame drew: a small change inside the cover, then one that shows the leaf beside it.
TEST(FrameChanges, ALeafBesideItsCoverIsDrawnAfterASmallRegion) {
  auto stage = std::make_shared<Stage>(1920, 1080);
  auto under = std::make_shared<Shape>();
  under->beginFill(0xE04020);
  under->drawRect(0, 0, 800, 600);
  auto cover = std::make_shared<Shape>();
  cover->beginFill(0x2040E0);
  cover->drawRect(0, 0, 400, 600);
  auto spot = std::make_shared<Shape>();
  spot->beginFill(0xF0F0F0);
  spot->drawRect(0, 0, 20, 20);
  spot->setPosition(100, 100);
  stage->addChild(under);
  stage->addChild(cover);
  stage->addChild(spot);
  auto changes = StageRenderer::createSoftware(1920, 1080);
  auto whole = StageRenderer::createSoftware(1920, 1080);
  ASSERT_TRUE(changes->renderChanges(*stage));
  spot->setX(140);
  ASSERT_TRUE(changes->renderChanges(*stage));
  under->clear();
  under->beginFill(0x20E040);
  under->drawRect(0, 0, 800, 600);
  ASSERT_TRUE(changes->renderChanges(*stage));
  whole->render(*stage);
  EXPECT_EQ(differing(changes->pixels(), whole->pixels()), 0);
}

// Data that keeps no alpha (a video frame written straight by the decoder) against the same colours with
// alpha 255: 1:1, scaled and smoothed, faded and tinted.
TEST(OpaqueData, DrawsAsIfEveryAlphaWere255) {
  auto clean = noise(320, 180, 5, false);
  std::vector<uint32_t> raw(clean->pixels(), clean->pixels() + 320 * 180);
  for (auto& p : raw) p &= 0x00FFFFFFu;  // what the decoder leaves in the fourth byte
  auto opaque = std::make_shared<BitmapData>(320, 180, raw);
  opaque->setOpaque(true);
  EXPECT_EQ(opaque->getPixel32(3, 4), clean->getPixel32(3, 4));
  struct Case {
    const char* what;
    std::function<void(Bitmap&)> set;
    int tolerance;
  };
  const Case cases[] = {
      {"1:1", [](Bitmap&) {}, 0},
      {"scaled and smoothed", [](Bitmap& b) { b.setScale(2.7), b.setRotation(5); }, 0},
      {"faded", [](Bitmap& b) { b.setAlpha(0.5); }, 1},
      {"faded and scaled", [](Bitmap& b) { b.setAlpha(0.3), b.setScale(1.5); }, 0},
      {"tinted", [](Bitmap& b) {
         ColorTransform ct;
         ct.redOffset = 40, ct.greenMultiplier = 0.5;
         b.setColorTransform(ct);
       }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> frames[2];
    for (int k = 0; k < 2; ++k) {
      Stage stage(1920, 1080);
      stage.setColor(0x336699);
      auto bmp = std::make_shared<Bitmap>(k == 0 ? clean : opaque, true);
      bmp->setPosition(100, 100);
      c.set(*bmp);
      stage.addChild(bmp);
      auto r = StageRenderer::createSoftware(960, 540);
      r->render(stage);
      frames[k] = r->pixels();
    }
    rendertest::Image a{960, 540, frames[0]}, b{960, 540, frames[1]};
    EXPECT_EQ(rendertest::compare(a, b, c.tolerance).differing, 0);
  }
}

}  // namespace
