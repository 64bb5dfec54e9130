// The X11 id of an SDL window, kept apart because the X11 headers define macros that clash with ours.
#pragma once

struct SDL_Window;

namespace moa::host {

// 0 when the window is not an X11 window.
unsigned long x11WindowOf(SDL_Window* window);

}  // namespace moa::host
