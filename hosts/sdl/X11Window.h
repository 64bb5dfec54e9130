// The X11 side of an SDL window, kept apart because the X11 headers define macros that clash with ours.
#pragma once

struct SDL_Window;

namespace moa::host {

// 0 when the window is not an X11 window.
unsigned long x11WindowOf(SDL_Window* window);

// Where the window's client area lies on the screen, asked of the X server (SDL's own record can miss
// moves made by others when no window manager runs). False when the window is not an X11 window.
bool x11WindowOrigin(SDL_Window* window, int& x, int& y);

// Sets the legacy window name (WM_NAME, Latin-1) to `latin`; the UTF-8 _NET_WM_NAME keeps the title.
// Nothing happens when the window is not an X11 window.
void x11SetLegacyName(SDL_Window* window, const char* latin);

}  // namespace moa::host
