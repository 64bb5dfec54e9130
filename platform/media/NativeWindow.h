// What the desktop host tells the media backends about its application window (for the web view).
#pragma once

#include <functional>

#include "platform/display/Geometry.h"

namespace platform {

struct NativeWindow {
  // The X11 window id of the application window (SDL_GetWindowWMInfo: info.x11.window); 0: none.
  unsigned long x11Window = 0;
  // The window's client area on the screen, in pixels (SDL_GetWindowPosition and SDL_GetWindowSize).
  // Asked again on every loop turn while a web view exists; return false while it is not known or
  // not shown (minimised): the web views hide until it is true again.
  std::function<bool(int& x, int& y, int& width, int& height)> frame;
  // From stage pixels (a web view's viewport) to the client area's pixels: the host shows the stage scaled
  // and centred in its window. Empty: the same numbers.
  std::function<Rect(const Rect&)> stageToWindow;
  // Escape pressed while a web view has the keyboard (a click in the page gives it): the device back key,
  // called on the loop. Empty: the page gets Escape.
  std::function<void()> backKey;
};

}  // namespace platform
