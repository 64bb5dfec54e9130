/*
 * Holds the one installed media backend and makes video streams and web views through its two
 * factories. nativeMediaBackend() and fakeMediaBackend() only build such a pair; it takes effect
 * for later create calls once installMediaBackend() stores it. A factory that is not set is
 * replaced by a stream or view that reports errors, so the create functions do not call an empty
 * std::function.
 */
#include "platform/media/Media.h"

#include "platform/log/Log.h"
#include "platform/media/UnavailableWebView.h"
#include "platform/media/fake/FakeVideoStream.h"
#include "platform/media/fake/FakeWebView.h"
#include "platform/media/mpv/MpvVideoStream.h"
#include "platform/time/Loop.h"
#ifdef MOA_HAVE_WEBKIT
#include "platform/media/webkit/WebKitView.h"
#endif

namespace platform {
namespace {

MediaBackend& installed() {
  static MediaBackend b;
  return b;
}

// Streams of a program with no backend installed.
class NoVideoStream : public FakeVideoStream {
 public:
  NoVideoStream() : FakeVideoStream(failing()) {}
  static Script failing() {
    Script s;
    s.failCode = videoerror::kPlaylistLoad;
    s.failMessage = "no stream player installed";
    s.loadMs = 1;
    return s;
  }
};

}  // namespace

MediaBackend nativeMediaBackend(const NativeMediaOptions& options) {
  MediaBackend b;
  MpvStreamOptions mpv;
  mpv.audioOutput = options.audioOutput;
  mpv.networkTimeoutSec = options.networkTimeoutSec;
  // The options are captured by value because streams are made long after the caller's reference
  // may be gone; the loop is looked up at each creation.
  b.videoStream = [mpv] { return makeMpvVideoStream(Loop::current(), mpv); };
#ifdef MOA_HAVE_WEBKIT
  // Takes effect while the backend is being built, before it is installed.
  setWebKitWindow(options.window, options.webDataDir);
  b.webView = [] { return makeWebKitView(Loop::current()); };
#else
  log::info("webview", "built without WebKitGTK: the web view is unavailable");
  b.webView = [] { return std::make_shared<UnavailableWebView>(); };
#endif
  return b;
}

MediaBackend fakeMediaBackend() {
  MediaBackend b;
  b.videoStream = [] {
    auto s = std::make_shared<FakeVideoStream>(FakeVideoStream::defaultScript());
    // Remembers the newest fake, so that code which did not create it can reach it through
    // FakeVideoStream.
    FakeVideoStream::setLast(s);
    return s;
  };
  b.webView = [] {
    auto v = std::make_shared<FakeWebView>();
    FakeWebView::setLast(v);
    return v;
  };
  return b;
}

void installMediaBackend(MediaBackend backend) {
  installed() = std::move(backend);
}

void nativeWindowChanged() {
#ifdef MOA_HAVE_WEBKIT
  webKitWindowChanged();
#endif
}

VideoStreamPtr createVideoStream() {
  auto& b = installed();
  if (b.videoStream) return b.videoStream();
  return std::make_shared<NoVideoStream>();
}

WebViewPtr createWebView() {
  auto& b = installed();
  if (b.webView) return b.webView();
  return std::make_shared<UnavailableWebView>();
}

bool webViewAvailable() {
#ifdef MOA_HAVE_WEBKIT
  // Tells how the program was built, not what is installed: it stays true with the fake backend.
  return true;
#else
  return false;
#endif
}

}  // namespace platform
