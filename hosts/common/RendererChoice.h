// Which SDL renderer the window takes for a --renderer setting, and how its frames reach the window.
#pragma once

#include <functional>
#include <string>

#include "hosts/common/Options.h"

namespace moa::host {

struct RendererPlan {
  bool software = false;  // SDL's own software renderer (else the accelerated one, software if that fails)
  // SDL_HINT_FRAMEBUFFER_ACCELERATION "0": the software renderer's frames go to the window as they are,
  // not through OpenGL once more (which, on a CPU rasteriser, costs more than the frame itself).
  bool plainFramebuffer = false;
  bool operator==(const RendererPlan&) const = default;
};

// `openGlOnCpu` tells whether OpenGL here draws on the CPU (no GPU); it is asked only for Auto, which
// takes the software renderer then and the accelerated one otherwise.
RendererPlan planRenderer(Options::Renderer asked, const std::function<bool()>& openGlOnCpu);

// Whether a GL_RENDERER string names one of Mesa's CPU rasterisers (llvmpipe, softpipe, swrast).
bool isSoftwareRasteriser(std::string glRenderer);

}  // namespace moa::host
