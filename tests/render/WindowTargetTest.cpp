// A stage renderer on a window's SDL software renderer follows the window's size: after any size change
// the window shows the same pixels as a whole frame drawn at the new size.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/StageRenderer.h"
#include "platform/render/sdl/SdlTarget.h"

using namespace platform;

namespace {

std::shared_ptr<Shape> box(double x, double y, double w, double h, uint32_t rgb) {
  auto s = std::make_shared<Shape>();
  s->beginFill(rgb);
  s->drawRect(0, 0, w, h);
  s->setPosition(x, y);
  return s;
}

// What the window shows now, as opaque ARGB.
std::vector<uint32_t> shown(SDL_Renderer* sdl, int w, int h) {
  std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
  if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) return {};
  for (auto& p : px) p |= 0xFF000000u;
  return px;
}

std::vector<uint32_t> wholeFrame(const Stage& stage, int w, int h) {
  auto r = StageRenderer::createSoftware(w, h);
  r->render(stage);
  return r->pixels();
}

int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

class WindowTarget : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_VideoInit("dummy") != 0) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    win = SDL_CreateWindow("window target", 0, 0, 96, 54, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(win, nullptr) << SDL_GetError();
    sdl = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    stage.setColor(0x101820);
    stage.addChild(std::make_shared<Bitmap>(rendertest::checker(96, 54, 6, {0xFF80A0C0, 0xFFC0A080})));
    stage.addChild(box(10, 8, 30, 20, 0xE04020));
    stage.addChild(blink);
  }
  void TearDown() override {
    target.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (win) SDL_DestroyWindow(win);
    SDL_VideoQuit();
  }

  SDL_Window* win = nullptr;
  SDL_Renderer* sdl = nullptr;
  Stage stage{96, 54};
  std::shared_ptr<Shape> blink = box(70, 30, 12, 12, 0x20E040);
  std::unique_ptr<StageRenderer> target;
};

TEST_F(WindowTarget, EveryFrameAfterASizeChangeIsTheWholeFrameAtTheNewSize) {
  target = createSdlStageRenderer(sdl);
  target->render(stage);
  target->present();
  // Grow, shrink, one pixel wider and back, and proportions that put bars at the sides and above.
  const struct {
    int w, h;
  } sizes[] = {{160, 90}, {96, 54}, {97, 54}, {96, 54}, {200, 54}, {96, 120}, {1, 1}, {96, 54}};
  for (bool whole : {true, false}) {
    for (const auto& size : sizes) {
      std::string what = std::to_string(size.w) + "x" + std::to_string(size.h) +
                         (whole ? " drawn whole" : " drawn where it changed");
      SDL_SetWindowSize(win, size.w, size.h);
      SDL_PumpEvents();
      // The host draws a whole frame on the size-changed event; without one only the changes are drawn.
      if (whole) {
        target->render(stage);
      } else {
        EXPECT_TRUE(target->renderChanges(stage)) << what << ": a new size changes every pixel";
      }
      target->present();
      EXPECT_EQ(target->width(), size.w) << what;
      EXPECT_EQ(target->height(), size.h) << what;
      std::vector<uint32_t> want = wholeFrame(stage, size.w, size.h);
      EXPECT_EQ(differing(shown(sdl, size.w, size.h), want), 0) << what;
      // The next change is drawn where it lies, over the frame of the new size.
      blink->setVisible(!blink->visible());
      EXPECT_TRUE(target->renderChanges(stage)) << what;
      target->present();
      EXPECT_EQ(differing(shown(sdl, size.w, size.h), wholeFrame(stage, size.w, size.h)), 0)
          << what << ", then a change";
    }
  }
}

}  // namespace
