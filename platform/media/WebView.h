// A native web view over a rectangle of the stage: loads http(s) pages and reports loads and navigations.
#pragma once

#include <memory>
#include <string>

#include "platform/display/Geometry.h"
#include "platform/event/EventDispatcher.h"
#include "platform/time/Closable.h"

namespace platform {

class Stage;

namespace webevents {
inline constexpr const char* kLoadComplete = "webLoadComplete";          // WebLocationEvent
inline constexpr const char* kLoadError = "webLoadError";                // WebErrorEvent
inline constexpr const char* kLocationChanging = "webLocationChanging";  // WebLocationEvent, cancelable
inline constexpr const char* kLocationChanged = "webLocationChanged";    // WebLocationEvent
}  // namespace webevents

class WebLocationEvent : public Event {
 public:
  WebLocationEvent(const char* type, std::string location, bool cancelable = false)
      : Event(type, false, cancelable), location(std::move(location)) {}
  std::string location;
};

class WebErrorEvent : public Event {
 public:
  WebErrorEvent(std::string location, int code, std::string message)
      : Event(webevents::kLoadError),
        location(std::move(location)),
        code(code),
        message(std::move(message)) {}
  std::string location;
  int code;  // the backend's error code (0: an address refused before loading; -1: no page in time or refused
             // by the engine)
  std::string message;
};

// Notifications come on the loop thread. load() of an address that is not http or https reports a
// load error. A navigation the page starts itself (link, form, script, redirect of a later page) first
// sends "webLocationChanging": preventDefault() on it keeps the page. New windows, other schemes and
// local files are never opened; the redirects of the view's own load are followed without asking (frames
// inside the page ask too). Make one with createWebView() (platform/media/Media.h); release it before
// its loop ends. An empty viewport hides it.
class WebView : public EventDispatcher, public Closable {
 public:
  WebView();
  ~WebView() override;

  void attachStage(const std::shared_ptr<Stage>& stage);
  // Where the view is shown, in stage pixels (the host maps them onto its window, see NativeWindow).
  void setViewport(const Rect& rect);
  const Rect& viewport() const { return viewport_; }

  virtual void load(const std::string& url) = 0;
  // Takes the view off the screen and lets it go; nothing is dispatched afterwards. Safe inside the
  // view's own handlers; releasing twice does nothing.
  void release();
  void close() override { release(); }
  bool released() const { return released_; }

  // The address last loaded or navigated to.
  const std::string& location() const { return location_; }

  // Whether `url` is an address the view may show (http or https).
  static bool allowedUrl(const std::string& url);

 protected:
  void sendLoadComplete(const std::string& url);
  void sendLoadError(const std::string& url, int code, const std::string& message);
  // Returns whether the navigation may go on (no handler prevented it).
  bool sendLocationChanging(const std::string& url);
  void sendLocationChanged(const std::string& url);

  virtual void releaseBackend() = 0;
  virtual void viewportChanged() {}
  std::weak_ptr<Stage> stage_;

 private:
  Rect viewport_;
  std::string location_;
  bool released_ = false;
};

using WebViewPtr = std::shared_ptr<WebView>;

}  // namespace platform
