/*
 * Each function asks SDL for the native window record and gives up with its own failure value
 * unless SDL reports an X11 window.
 */
#include "hosts/sdl/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace moa::host {

unsigned long x11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<unsigned long>(info.info.x11.window);
}

bool x11WindowOrigin(SDL_Window* window, int& x, int& y) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  Window child = 0;
  int rx = 0, ry = 0;
  // Maps the client area's corner (0, 0) into root window coordinates; on failure x and y keep the
  // caller's values.
  if (!XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &rx, &ry,
                             &child)) {
    return false;
  }
  x = rx;
  y = ry;
  return true;
}

void x11SetLegacyName(SDL_Window* window, const char* latin) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XStoreName(info.info.x11.display, info.info.x11.window, latin);
  // Xlib buffers requests, so without the flush the new name could wait unsent.
  XFlush(info.info.x11.display);
}

}  // namespace moa::host
