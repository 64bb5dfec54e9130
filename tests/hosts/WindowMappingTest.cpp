// The stage shown in a window of any size: scaled evenly, centred, bars around it; the pointer and the web
// view's viewport go through the same mapping.
#include <gtest/gtest.h>

#include <cmath>

#include "hosts/common/WindowMapping.h"
#include "platform/render/StageFit.h"

using moa::host::WindowMapping;
using platform::Point;
using platform::Rect;

namespace {

struct Case {
  const char* what;
  int stageW, stageH;
  int windowW, windowH;
  int outputW, outputH;
  Rect stageInWindow;  // where the whole stage lies, in window points
};

const Case kCases[] = {
    {"the start size", 1280, 720, 1280, 720, 1280, 720, {0, 0, 1280, 720}},
    {"bigger, taller than 16:9: bars above and below",
     1280,
     720,
     1920,
     1200,
     1920,
     1200,
     {0, 60, 1920, 1080}},
    {"square and smaller", 1280, 720, 800, 800, 800, 800, {0, 175, 800, 450}},
    {"maximised on a wide screen: bars at the sides",
     1280,
     720,
     2560,
     1080,
     2560,
     1080,
     {320, 0, 1920, 1080}},
    {"portrait stage in the landscape window", 720, 1280, 1280, 720, 1280, 720, {438, 0, 405, 720}},
    {"a window of twice as many pixels as points", 1280, 720, 640, 360, 1280, 720, {0, 0, 640, 360}},
    {"portrait stage, twice the pixels", 720, 1280, 640, 360, 1280, 720, {219, 0, 202.5, 360}},
};

void expectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.width, want.width, 1e-9);
  EXPECT_NEAR(got.height, want.height, 1e-9);
}

}  // namespace

TEST(WindowMapping, TheStageKeepsItsProportionsAndIsCentred) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    WindowMapping m(c.stageW, c.stageH, c.windowW, c.windowH, c.outputW, c.outputH);
    Rect whole = m.toWindow(Rect{0, 0, double(c.stageW), double(c.stageH)});
    expectRect(whole, c.stageInWindow);
    EXPECT_NEAR(whole.width / whole.height, double(c.stageW) / c.stageH, 1e-9) << "proportions kept";
    // Bars of equal width on both sides (within the pixel the offset is rounded to).
    EXPECT_LE(std::fabs(whole.x - (c.windowW - whole.right())), 1.0);
    EXPECT_LE(std::fabs(whole.y - (c.windowH - whole.bottom())), 1.0);
    // The renderer draws the stage where the mapping says it is.
    Rect drawn = platform::fittedStageRect(c.stageW, c.stageH, c.outputW, c.outputH);
    expectRect(m.stageToOutput().applyBounds(Rect{0, 0, double(c.stageW), double(c.stageH)}), drawn);
  }
}

TEST(WindowMapping, ThePointerLandsWhereTheStageIsShown) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    WindowMapping m(c.stageW, c.stageH, c.windowW, c.windowH, c.outputW, c.outputH);
    const Rect& r = c.stageInWindow;
    struct Probe {
      double fx, fy;  // a place on the shown stage, as fractions of it
    };
    for (Probe p : {Probe{0, 0}, Probe{0.5, 0.5}, Probe{0.25, 0.75}, Probe{0.999, 0.999}}) {
      Point s = m.toStage({r.x + p.fx * r.width, r.y + p.fy * r.height});
      EXPECT_NEAR(s.x, p.fx * c.stageW, 1e-6);
      EXPECT_NEAR(s.y, p.fy * c.stageH, 1e-6);
    }
    // A press on a bar lands outside the stage, where nothing takes it.
    if (r.x > 0) {
      EXPECT_LT(m.toStage({r.x / 2, r.y + r.height / 2}).x, 0);
    }
    if (r.y > 0) {
      EXPECT_GT(m.toStage({r.x + r.width / 2, r.bottom() + 1}).y, c.stageH);
    }
  }
}

TEST(WindowMapping, AWebViewportGoesThroughTheSameMapping) {
  // The sign-up page lies over the lower part of a portrait stage, wherever the stage is shown.
  WindowMapping portrait(720, 1280, 1280, 720, 1280, 720);
  expectRect(portrait.toWindow(Rect{0, 80, 720, 1200}), Rect{438, 45, 405, 675});
  WindowMapping wide(1280, 720, 1920, 1200, 1920, 1200);
  expectRect(wide.toWindow(Rect{100, 100, 200, 100}), Rect{150, 210, 300, 150});
  // Round trip: the corners of the viewport are the stage points the pointer reaches there.
  Rect w = wide.toWindow(Rect{100, 100, 200, 100});
  Point back = wide.toStage({w.x, w.y});
  EXPECT_NEAR(back.x, 100, 1e-9);
  EXPECT_NEAR(back.y, 100, 1e-9);
}

TEST(WindowMapping, TheWheelActsUnderTheMouseAwayFromTheUserPositive) {
  WindowMapping wide(1280, 720, 1920, 1200, 1920, 1200);  // shown 1920 x 1080 from y 60
  const struct {
    const char* what;
    Point mouse;
    double notches;
    bool flipped;
    Point stage;
    double turned;
  } cases[] = {
      {"one notch away from the user", {960, 600}, 1, false, {640, 360}, 1},
      {"one notch towards the user", {960, 600}, -1, false, {640, 360}, -1},
      {"natural scrolling reports it the other way round", {960, 600}, -1, true, {640, 360}, 1},
      {"natural scrolling, towards the user", {0, 60}, 2.5, true, {0, 0}, -2.5},
      {"a fraction of a notch (a touchpad)", {1920, 1140}, 0.25, false, {1280, 720}, 0.25},
      {"over the top bar", {960, 30}, 1, false, {640, -20}, 1},
  };
  for (const auto& c : cases) {
    WindowMapping::Wheel w = wide.wheel(c.mouse, c.notches, c.flipped);
    EXPECT_NEAR(w.stage.x, c.stage.x, 1e-9) << c.what;
    EXPECT_NEAR(w.stage.y, c.stage.y, 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(w.notches, c.turned) << c.what;
  }
}
