/*
 * Answers each load with an error posted to the current loop, provided the view still exists by
 * then. The warning is logged once per program run, whichever view loads first.
 */
#include "platform/media/UnavailableWebView.h"

#include "platform/log/Log.h"
#include "platform/time/Loop.h"

namespace platform {

void UnavailableWebView::load(const std::string& url) {
  static bool logged = false;
  if (!logged) {
    log::warn("webview", "the web view is unavailable; every load reports an error");
    logged = true;
  }
  std::weak_ptr<EventDispatcher> weak = weak_from_this();
  Loop::current().post([weak, url] {
    if (auto self = std::static_pointer_cast<UnavailableWebView>(weak.lock())) {
      self->sendLoadError(url, 0, "the web view is unavailable");
    }
  });
}

}  // namespace platform
