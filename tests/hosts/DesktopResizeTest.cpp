// The desktop program under openbox, its window resized and maximised by the window manager: after each
// change the window shows what a whole redraw at its new size shows (the one the X server asks for when
// the window is uncovered), the picture scaled evenly, centred, with bars. Real clock.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/hosts/DesktopTest.h"
#include "tests/hosts/X11Client.h"

using namespace moa::test;

namespace {

// The intro's questions: their backdrop fills the picture's corners; the bars are the stage's black.
constexpr uint32_t kBackdrop = 0xFFE8F4FFu;
constexpr uint32_t kBar = 0xFF000000u;
// The stage is the window's size at the start.
constexpr int kStageW = 1280, kStageH = 720;

int differing(const WindowPixels& a, const WindowPixels& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) n += a.rgb[i] != b.rgb[i];
  return n;
}

bool savePng(const WindowPixels& p, const std::string& path) {
  if (p.rgb.empty()) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(p.rgb.data()), p.width, p.height,
                                                      32, p.width * 4, SDL_PIXELFORMAT_ARGB8888);
  bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// What the window must show of the stage at its size: the picture's edges inside, bars outside.
std::string geometryFault(const WindowPixels& p) {
  double s = std::min(double(p.width) / kStageW, double(p.height) / kStageH);
  int w = int(kStageW * s + 0.5), h = int(kStageH * s + 0.5);
  int x0 = (p.width - w) / 2, y0 = (p.height - h) / 2;
  struct Probe {
    int x, y;
    uint32_t want;
    const char* what;
  };
  std::vector<Probe> probes = {
      {x0 + 3, y0 + 3, kBackdrop, "the picture's top left"},
      {x0 + w - 4, y0 + 3, kBackdrop, "the picture's top right"},
      {x0 + 3, y0 + h - 4, kBackdrop, "the picture's bottom left"},
      {x0 + w - 4, y0 + h - 4, kBackdrop, "the picture's bottom right"},
  };
  // Bars of a few pixels at least (a thinner one is a blend of the picture's edge).
  if (x0 >= 4) {
    probes.push_back({x0 / 2, p.height / 2, kBar, "the left bar"});
    probes.push_back({p.width - 1 - x0 / 2, p.height / 2, kBar, "the right bar"});
  }
  if (y0 >= 4) {
    probes.push_back({p.width / 2, y0 / 2, kBar, "the top bar"});
    probes.push_back({p.width / 2, p.height - 1 - y0 / 2, kBar, "the bottom bar"});
  }
  for (const auto& probe : probes) {
    if (probe.x < 0 || probe.y < 0 || probe.x >= p.width || probe.y >= p.height)
      return "no room in the window";
    if (p.at(probe.x, probe.y) != probe.want) {
      char text[160];
      std::snprintf(text, sizeof text, "%s at (%d, %d) is %08X, not %08X", probe.what, probe.x, probe.y,
                    p.at(probe.x, probe.y), probe.want);
      return text;
    }
  }
  return "";
}

class DesktopResize : public DesktopTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    startDesktop(1920, 1200, std::string("resize-") + GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    client = std::make_unique<X11Client>(x.display());
    ASSERT_TRUE(client->ok());
  }
  void TearDown() override {
    client.reset();
    DesktopTest::TearDown();
  }

  unsigned long id() const { return std::stoul(window); }
  // The window's pixels once they stay the same for half a second.
  WindowPixels settled() {
    WindowPixels last = client->pixels(id());
    int same = 0;
    for (int i = 0; i < 50 && same < 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      WindowPixels now = client->pixels(id());
      same = differing(now, last) == 0 ? same + 1 : 0;
      last = std::move(now);
    }
    return last;
  }
  // After a change of size: what the window shows, then what it shows after it has been covered and
  // uncovered, which draws it whole.
  void expectWholeAtNewSize(const std::string& step) {
    WindowPixels shown = settled();
    client->cover(id(), 300);
    WindowPixels redrawn = settled();
    savePng(shown, (out / (step + ".png")).string());
    savePng(redrawn, (out / (step + "-redrawn.png")).string());
    EXPECT_EQ(differing(shown, redrawn), 0) << step << ": the window does not show a whole redraw ("
                                            << shown.width << "x" << shown.height << ", see " << out << ")";
    EXPECT_EQ(geometryFault(redrawn), "") << step << " after a whole redraw";
  }
  bool hasSize(int w, int h) {
    return waitFor(
        [&] {
          int cw = 0, ch = 0;
          return client->size(id(), cw, ch) && cw == w && ch == h;
        },
        5000);
  }

  std::unique_ptr<X11Client> client;
};

TEST_P(DesktopResize, EveryFrameAfterASizeChangeIsDrawnWholeAtTheNewSize) {
  ASSERT_TRUE(startProgram(std::string("--size 1280x720 --renderer ") + GetParam() + " --data-dir '" +
                           (out / "data").string() + "'"))
      << log();
  // The questions after the logo: a still screen.
  ASSERT_TRUE(waitFor([&] { return client->pixels(id()).at(3, 3) == kBackdrop; }, 30000)) << log();
  WindowPixels start = settled();
  ASSERT_EQ(geometryFault(start), "");
  if (std::string(GetParam()) == "auto") {
    // The X server's OpenGL draws on the CPU: the software renderer is chosen.
    EXPECT_NE(log().find("drawing with the rasteriser onto software renderer"), std::string::npos) << log();
  }

  const struct {
    const char* step;
    int w, h;
  } sizes[] = {{"grow", 1600, 900},
               {"shrink", 1280, 720},
               {"one-wider", 1281, 720},
               {"one-wider-and-back", 1280, 720},
               {"taller", 1000, 860}};
  for (const auto& s : sizes) {
    client->requestSize(id(), s.w, s.h);
    ASSERT_TRUE(hasSize(s.w, s.h)) << s.step;
    expectWholeAtNewSize(s.step);
  }
  int w = 0, h = 0;
  client->requestMaximised(id(), true);
  ASSERT_TRUE(waitFor([&] { return client->size(id(), w, h) && w > 1600; }, 5000)) << "not maximised";
  expectWholeAtNewSize("maximise");
  client->requestMaximised(id(), false);
  ASSERT_TRUE(hasSize(1000, 860)) << "not restored";
  expectWholeAtNewSize("restore");
}

// SDL's software renderer, as the program takes it where OpenGL draws on the CPU, and the OpenGL one.
INSTANTIATE_TEST_SUITE_P(Renderers, DesktopResize, ::testing::Values("auto", "accelerated"));

}  // namespace
