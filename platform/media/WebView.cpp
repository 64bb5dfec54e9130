#include "platform/media/WebView.h"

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

bool WebView::allowedUrl(const std::string& url) {
  auto starts = [&](const char* p) {
    std::size_t n = std::char_traits<char>::length(p);
    if (url.size() <= n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    }
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20) return false;
  }
  return true;
}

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
  return allowed && !released_;
}

void WebView::sendLocationChanged(const std::string& url) {
  if (released_) return;
  location_ = url;
  WebLocationEvent e(webevents::kLocationChanged, url);
  dispatchEvent(e);
}

}  // namespace platform
