// Which of SDL's renderers the desktop window draws through, and the hint that goes with it: the
// accelerated one on a GPU, SDL's own software renderer where OpenGL itself rasterises on the CPU.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

#include "hosts/common/Options.h"

namespace moa::host {

struct RendererChoice {
  bool software = false;  // SDL's software renderer, else the accelerated (OpenGL) one
  // SDL_HINT_FRAMEBUFFER_ACCELERATION: off with the software renderer, so that its frames go to the window
  // as they are and not through OpenGL once more.
  bool framebufferAcceleration = true;
};

// Mesa's CPU rasterisers (llvmpipe, softpipe, swrast): through them every frame costs more than through
// SDL's own software renderer.
inline bool rendersOnTheCpu(std::string glRenderer) {
  std::transform(glRenderer.begin(), glRenderer.end(), glRenderer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast"}) {
    if (glRenderer.find(cpu) != std::string::npos) return true;
  }
  return false;
}

// The renderer `asked` gives where OpenGL renders with `glRenderer` (its GL_RENDERER, "" without OpenGL;
// read only for Auto).
inline RendererChoice chooseRenderer(Options::Renderer asked, const std::string& glRenderer) {
  const bool software = asked == Options::Renderer::Software ||
                        (asked == Options::Renderer::Auto && rendersOnTheCpu(glRenderer));
  return RendererChoice{software, !software};
}

}  // namespace moa::host
