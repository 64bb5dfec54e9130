// Small scenes drawn headless and compared with golden images (MOA_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/render/StageRenderer.h"

using namespace platform;
using rendertest::checker;

namespace {

// Fully opaque colours as 0xAARRGGBB. checker() picks them by cell column plus cell row, so four
// colours run in diagonal bands and a turned or mirrored picture looks different.
const std::vector<uint32_t> kFour = {0xFFE04040, 0xFF40C040, 0xFF4060E0, 0xFFF0D040};

std::shared_ptr<Shape> rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->beginFill(rgb, alpha);
  s->drawRect(x, y, w, h);
  return s;
}

std::shared_ptr<TextField> text(const std::string& t, double size, TextFormat::Align align, double w,
                                double h, bool bold = false, bool multiline = false) {
  auto tf = std::make_shared<TextField>();
  TextFormat f;
  f.size = size;
  f.color = 0x202020;
  f.bold = bold;
  f.align = align;
  tf->setFormat(f);
  tf->setMultiline(multiline);
  tf->setBoxSize(w, h);
  tf->setText(t);
  return tf;
}

// The picture is shifted by half its 32 pixels, so its middle sits on the origin of both
// containers and lands at (64, 48), the middle of the stage. Turning by -45 inside a parent with
// unequal scales gives a sheared picture, which one rotation and one scale could not produce.
void nestedTransforms(Stage& st) {
  auto outer = std::make_shared<Container>();
  outer->setPosition(64, 48);
  outer->setRotation(30);
  outer->setScaleX(1.5);
  outer->setScaleY(0.75);
  st.addChild(outer);
  auto inner = std::make_shared<Container>();
  inner->setRotation(-45);
  inner->setScale(0.8);
  outer->addChild(inner);
  auto b = std::make_shared<Bitmap>(checker(32, 32, 8, kFour));
  b->setPosition(-16, -16);
  inner->addChild(b);
  // An unrotated sibling with a per-axis scale, for reference.
  auto plain = std::make_shared<Bitmap>(checker(16, 16, 4, kFour));
  plain->setPosition(4, 4);
  plain->setScaleX(2);
  st.addChild(plain);
}

// The white band fills y 48 to 96, so the two rectangles, at y 8 to 88, blend over the stage
// colour in their upper part and over white below. It has to be added first to lie under them.
void alphaTree(Stage& st) {
  st.addChild(rect(0, 48, 128, 48, 0xFFFFFF));
  auto half = std::make_shared<Container>();
  half->setAlpha(0.5);
  st.addChild(half);
  half->addChild(rect(8, 8, 48, 80, 0xFF0000));  // 0.5
  auto quarter = rect(72, 8, 48, 80, 0x0000FF);
  quarter->setAlpha(0.5);  // 0.25
  half->addChild(quarter);
  // Spans x 48 to 80 and so overlaps both the red rectangle, which ends at 56, and the blue one,
  // which starts at 72. Its translucent cells multiply their own alpha of about 0.5 by the
  // container's 0.5, giving about 0.25.
  auto b = std::make_shared<Bitmap>(checker(32, 32, 8, {0xFFFFFFFF, 0x80000000}));
  b->setPosition(48, 32);
  half->addChild(b);
}

void tints(Stage& st) {
  st.setColor(0x404040);
  auto bmp = checker(24, 24, 6, kFour);
  auto at = [&](double x, double y, ColorTransform ct) {
    auto b = std::make_shared<Bitmap>(bmp);
    b->setPosition(x, y);
    b->setColorTransform(ct);
    st.addChild(b);
    return b;
  };
  at(4, 4, ColorTransform{});
  ColorTransform mul;
  mul.greenMultiplier = 0.5, mul.blueMultiplier = 0.25;
  at(36, 4, mul);
  ColorTransform white;
  white.redMultiplier = white.greenMultiplier = white.blueMultiplier = 0;
  white.redOffset = white.greenOffset = white.blueOffset = 255;
  at(68, 4, white);
  ColorTransform redder;
  redder.redOffset = 100;
  redder.blueOffset = -60;
  at(100, 4, redder);
  // Concatenated: the parent halves red, the child adds 80 to blue; a shape tinted too.
  auto parent = std::make_shared<Container>();
  ColorTransform half;
  half.redMultiplier = 0.5;
  parent->setColorTransform(half);
  parent->setPosition(0, 40);
  st.addChild(parent);
  auto child = std::make_shared<Bitmap>(bmp);
  child->setPosition(4, 4);
  // For the texel 0xE04040 the two transforms together give red 224 / 2 = 112 and blue 64 + 80 =
  // 144.
  ColorTransform blue;
  blue.blueOffset = 80;
  child->setColorTransform(blue);
  parent->addChild(child);
  auto s = std::make_shared<Shape>();
  s->beginFill(0xFFFFFF);
  s->drawCircle(52, 16, 12);
  s->setColorTransform(white);
  parent->addChild(s);
  auto faded = std::make_shared<Bitmap>(bmp);
  faded->setPosition(72, 4);
  ColorTransform tintFaded = white;
  tintFaded.alphaMultiplier = 0.5;
  faded->setColorTransform(tintFaded);
  parent->addChild(faded);
}

void masked(Stage& st) {
  st.setColor(0x303030);
  auto holder = std::make_shared<Container>();
  st.addChild(holder);
  auto b = std::make_shared<Bitmap>(checker(96, 80, 8, kFour));
  b->setPosition(16, 8);
  holder->addChild(b);
  auto circle = std::make_shared<Shape>();
  circle->beginFill(0xFF00FF);  // never visible itself
  circle->drawCircle(0, 0, 30);
  circle->setPosition(56, 48);
  st.addChild(circle);
  // Set on the container, the mask cuts the picture inside it. The circle reaches from (26, 18) to
  // (86, 78), within the picture's own area, so its whole rim shows.
  holder->setMask(circle);
  // A rotated rectangle as the mask of a half transparent shape.
  auto bar = rect(0, 0, 128, 16, 0xFFFFFF, 0.75);
  bar->setY(76);
  st.addChild(bar);
  // Drawn around its own origin, so it turns about its middle at (100, 84). Turned by 20 degrees
  // it reaches from about y 71.5 to 96.5, beyond the bar's 76 to 92, so both the slot and the bar
  // bound what is left.
  auto slot = rect(-20, -6, 40, 12, 0x00FF00);
  slot->setPosition(100, 84);
  slot->setRotation(20);
  st.addChild(slot);
  bar->setMask(slot);
}

void smoothing(Stage& st) {
  st.setColor(0x000000);
  auto small = checker(6, 6, 1, {0xFFFFFFFF, 0xFF2040C0, 0xFFE08020});
  auto put = [&](double x, double y, double scale, double rot, bool smooth) {
    auto b = std::make_shared<Bitmap>(small, smooth);
    b->setPosition(x, y);
    b->setScale(scale);
    b->setRotation(rot);
    st.addChild(b);
  };
  put(4, 4, 6, 0, false);
  put(44, 4, 6, 0, true);
  put(100, 8, 5, 30, true);
  put(4, 50, 6.5, 0, false);
  put(48, 50, 6.5, 0, true);
  put(100, 52, 5, 30, false);
}

void shapes(Stage& st) {
  st.setColor(0xF0F0F0);
  auto s = std::make_shared<Shape>();
  s->beginFill(0x3060C0);
  s->drawRect(4, 4, 36, 24);
  s->lineStyle(3, 0x000000);
  s->beginFill(0xE0A020, 0.5);
  // The last argument is the corner's full width, not its radius: 16 gives corners of radius 8.
  s->drawRoundRect(46, 4, 40, 28, 16);
  s->drawEllipse(92, 4, 32, 40);
  s->endFill();
  s->lineStyle(2, 0xC02020, 0.8);
  s->drawRect(4, 40, 40, 24);
  s->drawCircle(66, 60, 14);
  s->noLine();
  s->beginFill(0x20A040, 0.6);
  s->drawCircle(72, 68, 12);
  st.addChild(s);
  auto turned = std::make_shared<Shape>();
  turned->beginFill(0x8040C0);
  turned->lineStyle(1, 0x000000);
  turned->drawRoundRect(-16, -8, 32, 16, 8);
  turned->setPosition(106, 76);
  turned->setRotation(-30);
  turned->setScaleY(1.5);
  st.addChild(turned);
}

void hangul(Stage& st) {
  st.setColor(0xFFFFFF);
  auto frame = std::make_shared<Shape>();
  frame->lineStyle(1, 0xC0C0C0);
  // These outlines repeat the places and sizes of the text boxes below, so that a shift in
  // alignment shows against them. Change both together.
  for (int i = 0; i < 3; ++i) frame->drawRect(8, 4 + i * 26, 176, 24);
  frame->drawRect(8, 82, 112, 42);
  st.addChild(frame);
  auto add = [&](std::shared_ptr<TextField> tf, double x, double y) {
    tf->setPosition(x, y);
    st.addChild(tf);
  };
  add(text("모아책숲", 18, TextFormat::Align::Left, 176, 24), 8, 4);
  add(text("모아책숲 1 세", 18, TextFormat::Align::Center, 176, 24, true), 8, 30);
  add(text("1 세", 18, TextFormat::Align::Right, 176, 24), 8, 56);
  add(text("모아책숲 그림책 읽기 1 세", 14, TextFormat::Align::Center, 112, 42, false, true), 8, 82);
  // Scaled up container: rasterised at the scaled size.
  auto big = std::make_shared<Container>();
  big->setPosition(124, 84);
  // The 34 by 16 box becomes 68 by 32 and ends at the stage's right edge: 124 + 68 = 192.
  big->setScale(2);
  st.addChild(big);
  big->addChild(text("1 세", 10, TextFormat::Align::Left, 34, 16, true));
  // A single line longer than its box is clipped.
  add(text("모아책숲모아책숲", 14, TextFormat::Align::Left, 50, 18), 124, 110);
}

struct Scene {
  // Serves as both the golden file's name and the suffix of the test's name, so it must be unique
  // and hold only letters, digits and underscores, as GoogleTest requires. Renaming a scene means
  // renaming its image.
  const char* name;
  int w, h;
  std::function<void(Stage&)> build;
};

class GoldenScene : public ::testing::TestWithParam<Scene> {};

TEST_P(GoldenScene, MatchesGolden) {
  const Scene& sc = GetParam();
  Stage stage(sc.w, sc.h);
  // Set before build() runs, so a scene that needs another ground replaces this grey with its own
  // setColor().
  stage.setColor(0x808080);
  sc.build(stage);
  auto r = StageRenderer::createSoftware(sc.w, sc.h);
  r->render(stage);
  rendertest::Image img{r->width(), r->height(), r->pixels()};
  // An empty message means a match, or that the golden image was just rewritten; otherwise the
  // text says what went wrong.
  std::string msg = rendertest::checkGolden(sc.name, img);
  EXPECT_TRUE(msg.empty()) << msg;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GoldenScene,
    ::testing::Values(Scene{"nested_transforms", 128, 96, nestedTransforms},
                      Scene{"alpha_tree", 128, 96, alphaTree}, Scene{"tints", 128, 96, tints},
                      Scene{"mask", 128, 96, masked}, Scene{"smoothing", 128, 96, smoothing},
                      Scene{"shapes", 128, 96, shapes}, Scene{"hangul_text", 192, 128, hangul}),
    [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
