// Making video streams and web views: the host installs a backend (native or fake) once at start.
//
// Desktop host:
//   NativeMediaOptions o;
//   o.window.x11Window = wmInfo.info.x11.window;
//   o.window.frame = [win](int& x, int& y, int& w, int& h) {
//     SDL_GetWindowPosition(win, &x, &y); SDL_GetWindowSize(win, &w, &h); return true; };
//   installMediaBackend(nativeMediaBackend(o));
//   ... on SDL_WINDOWEVENT_MOVED / SIZE_CHANGED and after the program's own moves: nativeWindowChanged();
//   ... a click on the SDL window while a web view is shown: SDL_SetWindowInputFocus(win) (the view takes
//       the focus itself when it is clicked).
// Headless host and tests: installMediaBackend(fakeMediaBackend());
#pragma once

#include <functional>
#include <string>

#include "platform/media/NativeWindow.h"
#include "platform/media/VideoStream.h"
#include "platform/media/WebView.h"

namespace platform {

struct MediaBackend {
  std::function<VideoStreamPtr()> videoStream;
  std::function<WebViewPtr()> webView;
};

struct NativeMediaOptions {
  NativeWindow window;
  // libmpv's audio output ("" for its automatic choice; "null" for silence).
  std::string audioOutput;
  // Seconds a stalled network read may take before the stream gives up.
  double networkTimeoutSec = 10;
  // Folder for the web view's data and cache; "" keeps them in memory only.
  std::string webDataDir;
};

// The libmpv stream player and, when built with it, the WebKitGTK web view (else a view that reports
// a load error for every load and logs that the web view is unavailable).
MediaBackend nativeMediaBackend(const NativeMediaOptions& options);
// The fakes of platform/media/fake: streams that simulate playing on the loop's clock, and views that
// record what they are asked and complete every allowed load.
MediaBackend fakeMediaBackend();

void installMediaBackend(MediaBackend backend);
// The host moved, resized or raised its window: web views reposition and raise themselves.
void nativeWindowChanged();

// A new stream or view from the installed backend. Without one, streams fail every load with
// videoerror::kPlaylistLoad and views report a load error.
VideoStreamPtr createVideoStream();
WebViewPtr createWebView();

// Whether the WebKitGTK backend was built in.
bool webViewAvailable();

}  // namespace platform
