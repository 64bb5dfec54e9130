/*
 * Stands in for a browser by answering a load on a later turn of the loop with success or an
 * error, and by playing a page's own navigation at once. Loads, viewports and the release are
 * written to calls_ in order. Both paths report through the base class, which drops what comes
 * after a release.
 */
#include "platform/media/fake/FakeWebView.h"

#include "platform/time/Loop.h"

namespace platform {
namespace {
std::weak_ptr<FakeWebView>& lastView() {
  static std::weak_ptr<FakeWebView> w;
  return w;
}
}  // namespace

FakeWebView::FakeWebView() = default;
FakeWebView::~FakeWebView() = default;

std::shared_ptr<FakeWebView> FakeWebView::last() {
  return lastView().lock();
}
void FakeWebView::setLast(const std::shared_ptr<FakeWebView>& v) {
  lastView() = v;
}

void FakeWebView::load(const std::string& url) {
  calls_.push_back("load " + url);
  if (released()) return;
  std::weak_ptr<EventDispatcher> weak = weak_from_this();
  // Decided at the call, so an address given to setFailing() afterwards still loads this time.
  bool ok = allowedUrl(url) && !failing_.count(url);
  Loop::current().post([weak, url, ok] {
    auto self = std::static_pointer_cast<FakeWebView>(weak.lock());
    if (!self || self->released()) return;
    if (!ok) {
      self->sendLoadError(url, allowedUrl(url) ? -1 : 0,
                          allowedUrl(url) ? "could not connect" : "only http and https addresses are shown");
      return;
    }
    // If a handler of this event releases the view, the next send does nothing; self keeps the
    // view alive until both have run.
    self->sendLocationChanged(url);
    self->sendLoadComplete(url);
  });
}

bool FakeWebView::navigate(const std::string& url) {
  if (released() || !allowedUrl(url)) return false;
  // failing_ is not asked here: it affects load() alone.
  if (!sendLocationChanging(url)) return false;
  sendLocationChanged(url);
  sendLoadComplete(url);
  return true;
}

void FakeWebView::releaseBackend() {
  calls_.push_back("release");
}

void FakeWebView::viewportChanged() {
  const Rect& r = viewport();
  calls_.push_back("viewport " + std::to_string(static_cast<int>(r.x)) + " " +
                   std::to_string(static_cast<int>(r.y)) + " " + std::to_string(static_cast<int>(r.width)) +
                   " " + std::to_string(static_cast<int>(r.height)));
}

}  // namespace platform
