// The peers' window renderer: the kind the program picks on this display, by the program's own rule and
// probe, made as the program makes it.
#pragma once

#include <SDL.h>

#include <string>

#include "hosts/common/RendererChoice.h"
#include "hosts/sdl/OpenGlProbe.h"

namespace moa::peer {

// "software", "accelerated", or "auto": what the program's default picks on this display.
inline host::RendererPlan rendererFor(const std::string& kind) {
  using Asked = host::Options::Renderer;
  Asked asked = kind == "software"      ? Asked::Software
                : kind == "accelerated" ? Asked::Accelerated
                                        : Asked::Auto;
  return host::planRenderer(asked, [] { return host::openGlDrawsOnCpu(); });
}

// The renderer of `window` with the program's flags; the software one where no accelerated one can be
// made.
inline SDL_Renderer* createRenderer(SDL_Window* window, const host::RendererPlan& plan) {
  if (plan.plainFramebuffer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* r =
      plan.software ? nullptr
                    : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace moa::peer
