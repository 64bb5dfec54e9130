/*
 * Works on windows given by their id, over an X connection of its own: it reads their size and
 * pixels, asks the window manager to resize or maximise them, and covers them for a while. The
 * requests go out as client messages through sendToRoot, and a return from one doesn't mean the
 * window has changed yet. Without a connection the public methods do nothing or report an empty
 * result.
 */
#include "tests/hosts/X11Client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace moa::test {
namespace {

// Sent by a pager or on a user's behalf (EWMH source indication 2), which window managers always honour.
constexpr long kFromUser = 2;

}  // namespace

X11Client::X11Client(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {}

X11Client::~X11Client() {
  if (dpy_) XCloseDisplay(dpy_);
}

bool X11Client::size(unsigned long window, int& width, int& height) {
  XWindowAttributes a{};
  if (!dpy_ || !XGetWindowAttributes(dpy_, window, &a)) return false;
  width = a.width;
  height = a.height;
  return true;
}

void X11Client::sendToRoot(unsigned long window, const char* type, const long data[5]) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(dpy_, type, False);
  e.xclient.format = 32;
  for (int i = 0; i < 5; ++i) e.xclient.data.l[i] = data[i];
  // The window manager listens on the root with these masks, so the event goes there, while
  // e.xclient.window names the window meant.
  XSendEvent(dpy_, DefaultRootWindow(dpy_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  // XSendEvent only queues the event; this pushes it out and waits for the server, not for the
  // window manager.
  XSync(dpy_, False);
}

void X11Client::requestSize(unsigned long window, int width, int height) {
  if (!dpy_) return;
  // The window's own gravity; width and height given; from the user.
  const long data[5] = {(1L << 10) | (1L << 11) | (kFromUser << 12), 0, 0, width, height};
  // Bits 10 and 11 mark width and height as given; bits 8 and 9 are clear, so the zero x and y are
  // ignored.
  sendToRoot(window, "_NET_MOVERESIZE_WINDOW", data);
}

void X11Client::requestMaximised(unsigned long window, bool on) {
  if (!dpy_) return;
  // 1 adds the state and 0 removes it; one message carries both directions, so they change
  // together.
  const long data[5] = {
      on ? 1L : 0L, static_cast<long>(XInternAtom(dpy_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
      static_cast<long>(XInternAtom(dpy_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), kFromUser, 0};
  sendToRoot(window, "_NET_WM_STATE", data);
}

void X11Client::cover(unsigned long window, int ms) {
  if (!dpy_) return;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(dpy_, window, &a)) return;
  int x = 0, y = 0;
  Window child = 0;
  // A window manager may have put the window inside a frame, which a.x and a.y are then relative
  // to; the cover is a child of the root and needs root coordinates.
  XTranslateCoordinates(dpy_, window, a.root, 0, 0, &x, &y, &child);
  XSetWindowAttributes set{};
  set.override_redirect = True;  // left alone by the window manager: no frame, no focus
  set.background_pixel = WhitePixel(dpy_, DefaultScreen(dpy_));
  Window over =
      XCreateWindow(dpy_, a.root, x, y, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), 0,
                    CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &set);
  XMapRaised(dpy_, over);
  XSync(dpy_, False);
  // Blocks the calling thread for as long as the cover is up.
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  XDestroyWindow(dpy_, over);
  XSync(dpy_, False);
}

WindowPixels X11Client::pixels(unsigned long window) {
  WindowPixels out;
  XWindowAttributes a{};
  if (!dpy_ || !XGetWindowAttributes(dpy_, window, &a) || a.width <= 0 || a.height <= 0) return out;
  XImage* image = XGetImage(dpy_, window, 0, 0, static_cast<unsigned>(a.width),
                            static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (!image) return out;
  out.width = a.width;
  out.height = a.height;
  out.rgb.resize(static_cast<std::size_t>(a.width) * a.height);
  // Each channel to 0..255, from where its mask puts it.
  auto channel = [](unsigned long mask) {
    // A mask of 0xF800 gives shift 11 and max 31, so 31 becomes 255 and 16 becomes 16 * 255 / 31 =
    // 131. An empty mask gives max 0, and the channel reads as 0.
    int shift = 0;
    while (mask && !((mask >> shift) & 1)) ++shift;
    unsigned long max = mask >> shift;
    return [mask, shift, max](unsigned long p) {
      return max ? static_cast<uint32_t>(((p & mask) >> shift) * 255 / max) : 0u;
    };
  };
  auto red = channel(image->red_mask), green = channel(image->green_mask), blue = channel(image->blue_mask);
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      out.rgb[static_cast<std::size_t>(y) * a.width + x] =
          0xFF000000u | red(p) << 16 | green(p) << 8 | blue(p);
    }
  }
  // Frees the pixel data along with the XImage.
  XDestroyImage(image);
  return out;
}

}  // namespace moa::test
