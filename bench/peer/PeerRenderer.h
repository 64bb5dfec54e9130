// The peers' window renderer: the kind the program picks on this display, by the program's own rule, made
// as the program makes it.
#pragma once

#include <SDL.h>

#include <string>

#include "hosts/common/RendererChoice.h"

namespace moa::peer {

// What OpenGL draws with on this display (GL_RENDERER), read on a hidden window; "" without OpenGL.
inline std::string glRenderer() {
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) return "";
  std::string name;
  if (SDL_GLContext gl = SDL_GL_CreateContext(window)) {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kRendererName = 0x1F01;  // GL_RENDERER
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
      if (const unsigned char* text = get(kRendererName)) name = reinterpret_cast<const char*>(text);
    }
    SDL_GL_DeleteContext(gl);
  }
  SDL_DestroyWindow(window);
  return name;
}

// "software", "accelerated", or "auto": what the program's default picks on this display.
inline host::RendererChoice rendererFor(const std::string& kind) {
  using Asked = host::Options::Renderer;
  if (kind == "software") return host::chooseRenderer(Asked::Software, "");
  if (kind == "accelerated") return host::chooseRenderer(Asked::Accelerated, "");
  return host::chooseRenderer(Asked::Auto, glRenderer());
}

// The renderer of `window` with the program's flags; the software one where no accelerated one can be
// made.
inline SDL_Renderer* createRenderer(SDL_Window* window, const host::RendererChoice& choice) {
  if (!choice.framebufferAcceleration) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* r =
      choice.software ? nullptr
                      : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace moa::peer
