// A test's own connection to an X server: asks the window manager to size or maximise a window, covers
// it for a moment and reads its pixels (kept apart: the X11 headers define macros that clash with ours).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace moa::test {

struct WindowPixels {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xFFRRGGBB, row by row
  uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

class X11Client {
 public:
  // `display` as in DISPLAY (":3").
  explicit X11Client(const std::string& display);
  ~X11Client();
  X11Client(const X11Client&) = delete;
  X11Client& operator=(const X11Client&) = delete;
  bool ok() const { return dpy_ != nullptr; }

  // The client area's size in pixels; false when the window is gone.
  bool size(unsigned long window, int& width, int& height);
  // Asks the window manager to give the window this client size (as a pager or a user's drag does).
  void requestSize(unsigned long window, int width, int height);
  // Asks the window manager to maximise the window, or to give it back its size before.
  void requestMaximised(unsigned long window, bool on);
  // Lays a window of our own over it for `ms`, then takes it away: the X server asks the window to draw
  // what it had uncovered again.
  void cover(unsigned long window, int ms);
  // What the window shows now.
  WindowPixels pixels(unsigned long window);

 private:
  void sendToRoot(unsigned long window, const char* type, const long data[5]);

  _XDisplay* dpy_ = nullptr;
};

}  // namespace moa::test
