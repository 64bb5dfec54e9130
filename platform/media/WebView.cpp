/*
 * Keeps a web view's viewport, location and released flag, and turns what a backend tells it into
 * events. After release() the send methods return without dispatching. The flag is set before
 * releaseBackend() runs, so reports made during the teardown are dropped too.
 */
#include "platform/media/WebView.h"

#include "platform/core/Url.h"

#include <cctype>

#include "platform/display/Stage.h"
#include "platform/log/Log.h"

namespace platform {

WebView::WebView() = default;
WebView::~WebView() = default;

void WebView::attachStage(const std::shared_ptr<Stage>& stage) {
  stage_ = stage;
}

void WebView::setViewport(const Rect& rect) {
  viewport_ = rect;
  if (!released_) viewportChanged();
}

void WebView::release() {
  if (released_) return;
  released_ = true;
  releaseBackend();
}

bool WebView::allowedUrl(const std::string& url) { return isHttpUrl(url); }

void WebView::sendLoadComplete(const std::string& url) {
  if (released_) return;
  WebLocationEvent e(webevents::kLoadComplete, url);
  dispatchEvent(e);
}

void WebView::sendLoadError(const std::string& url, int code, const std::string& message) {
  if (released_) return;
  log::warn("webview", "load of ", url, " failed (", code, "): ", message);
  WebErrorEvent e(url, code, message);
  dispatchEvent(e);
}

bool WebView::sendLocationChanging(const std::string& url) {
  if (released_) return false;
  WebLocationEvent e(webevents::kLocationChanging, url, true);
  bool allowed = dispatchEvent(e);
  if (!allowed) log::debug("webview", "navigation to ", url, " cancelled");
  // A handler may release the view without preventing the event; the navigation is refused then as
  // well.
  return allowed && !released_;
}

void WebView::sendLocationChanged(const std::string& url) {
  if (released_) return;
  // Stored before the dispatch, so a handler that asks location() gets the new address.
  location_ = url;
  WebLocationEvent e(webevents::kLocationChanged, url);
  dispatchEvent(e);
}

}  // namespace platform
