// The window's renderer for each --renderer setting: the software one always goes to the window as it
// is (not through OpenGL), and only `auto` asks what OpenGL draws with.
#include <gtest/gtest.h>

#include "hosts/common/RendererChoice.h"

using moa::host::Options;
using moa::host::RendererPlan;

namespace {

TEST(RendererChoice, EachSettingTakesItsRendererAndOnlyAutoAsksOpenGl) {
  const struct {
    const char* what;
    Options::Renderer asked;
    bool onCpu;  // what OpenGL would say
    RendererPlan want;
    bool asks;
  } cases[] = {
      {"auto on a CPU rasteriser", Options::Renderer::Auto, true, {true, true}, true},
      {"auto on a GPU", Options::Renderer::Auto, false, {false, false}, true},
      {"software on a GPU", Options::Renderer::Software, false, {true, true}, false},
      {"software on a CPU rasteriser", Options::Renderer::Software, true, {true, true}, false},
      {"accelerated on a CPU rasteriser", Options::Renderer::Accelerated, true, {false, false}, false},
      {"accelerated on a GPU", Options::Renderer::Accelerated, false, {false, false}, false},
  };
  for (const auto& c : cases) {
    int asked = 0;
    RendererPlan plan = moa::host::planRenderer(c.asked, [&] {
      ++asked;
      return c.onCpu;
    });
    EXPECT_EQ(plan.software, c.want.software) << c.what;
    EXPECT_EQ(plan.plainFramebuffer, c.want.plainFramebuffer) << c.what;
    EXPECT_EQ(asked, c.asks ? 1 : 0) << c.what;
  }
}

TEST(RendererChoice, MesasCpuRasterisersAreKnownByName) {
  const struct {
    const char* gl;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer (swrast)", true},
      {"LLVMPIPE", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(moa::host::isSoftwareRasteriser(c.gl), c.cpu) << c.gl;
}

}  // namespace
