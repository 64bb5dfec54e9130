// The window's renderer from what is asked and what OpenGL renders with: the software one, without
// framebuffer acceleration, where OpenGL itself rasterises on the CPU or where it is asked for.
#include <gtest/gtest.h>

#include "hosts/common/RendererChoice.h"

using moa::host::chooseRenderer;
using Asked = moa::host::Options::Renderer;

TEST(RendererChoice, SoftwareWhereOpenGLRendersOnTheCpuOrWhereAsked) {
  struct Case {
    Asked asked;
    const char* glRenderer;
    bool software;
  };
  const Case cases[] = {
      {Asked::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {Asked::Auto, "LLVMPIPE", true},
      {Asked::Auto, "softpipe", true},
      {Asked::Auto, "Mesa swrast", true},
      {Asked::Auto, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {Asked::Auto, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {Asked::Auto, "", false},  // no OpenGL: the accelerated one is tried first
      {Asked::Software, "NVIDIA GeForce GTX 1060/PCIe/SSE2", true},
      {Asked::Accelerated, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glRenderer);
    const auto choice = chooseRenderer(c.asked, c.glRenderer);
    EXPECT_EQ(choice.software, c.software);
    EXPECT_EQ(choice.framebufferAcceleration, !c.software) << "the software renderer's frames go as they are";
  }
}
