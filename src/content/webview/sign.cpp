/*
 * Shows a web page in a native view below the title bar and closes it on request. The constructor
 * reads and checks the query values and starts a short timer, whose showView builds the view and
 * loads the page with those values. left_ is the shared stop sign: once set by closing, unloading
 * or leaving the stage, a timer still pending makes no view. Every way out ends in releaseView,
 * but only closeStep also sends the close message.
 */
#include "content/webview/sign.h"

#include "content/lib/cInterface.h"
#include "platform/clip/Clip.h"
#include "platform/core/Digits.h"
#include "platform/display/Stage.h"
#include "platform/event/Event.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"
#include "platform/media/Media.h"
#include "platform/net/Hosts.h"

namespace moa::webview {

namespace {

const char* kTag = "sign";

// The values leave the application in the page request: only the ones the service knows are sent.
std::string checked(const char* key, const std::string& value, bool ok, const std::string& fallback) {
  if (ok) return value;
  platform::log::warn(kTag, "query ", key, " \"", value, "\" is not accepted: sending \"", fallback, "\"");
  return fallback;
}

}  // namespace

sign::sign(const platform::ClipInit& init, const platform::ModuleContext& context)
    : ModuleRoot(init, context) {
  titleBar_ = child<platform::Container>("mcWebviewTitleBar");
  if (!titleBar_) platform::log::warn(kTag, "the root has no title bar mcWebviewTitleBar");
  // The title stands on its first frame until a type "B" moves it.
  if (titleBar_) {
    if (auto title = titleBar_->child<platform::Clip>("wtitle")) title->stop();
  }
  on(platform::events::kAddedToStage, [this](platform::Event& e) {
    // Reacts to the root's own arrival only. The constructor has already called startStep by then,
    // so started_ turns this call into a no-op.
    if (e.target() == this) startStep();
  });
  on(platform::events::kRemovedFromStage, [this](platform::Event& e) {
    if (e.target() != this) return;
    left_ = true;
    releaseView();
  });
  startStep();
}

sign::~sign() {
  releaseView();
}

void sign::startStep() {
  if (started_) return;
  started_ = true;
  HOMEPAGE_URL = platform::joinUrl(platform::Hosts::current().web, kPagePath);
  const platform::Query& q = query();
  // The name decides whether the query counts at all: without it age, area and type are ignored
  // and the defaults "01", "01" and "A" stay.
  if (q.has("name")) {
    USER_NAME = q.get("name");
    std::string age = q.get("age"), area = q.get("area"), type = q.get("type");
    // An age of "07" is kept, while "14" lies outside 1 to 13 and becomes "01".
    AGE_CODE = checked("age", age, platform::twoDigitsIn(age, 1, 13), "01");
    PART_CODE = checked("area", area, platform::twoDigitsIn(area, 1, 2), "01");
    TYPE = checked("type", type, type == "A" || type == "B", "A");
    // Moves the title bar to the top of the child order, above everything else on the root.
    if (titleBar_) setChildIndex(titleBar_.get(), numChildren() - 1);
  }
  scope().after(kStartDelayMs, [this] { showView(); });
}

// The values are joined without encoding, which holds as long as they are the two-digit codes and
// the single letter startStep lets through. The defaults give
// "?type=A&childAgeCode=01&partCode=01".
std::string sign::pageRequest() const {
  return HOMEPAGE_URL + "?type=" + TYPE + "&childAgeCode=" + AGE_CODE + "&partCode=" + PART_CODE;
}

void sign::showView() {
  platform::Stage* st = stage();
  // When the delay has passed without the root on a stage, the start is given up for good: there
  // is nothing to attach the view to, and startStep runs only once.
  if (left_ || !st) {
    left_ = true;
    return;
  }
  webView_ = platform::createWebView();
  webView_->on(platform::webevents::kLocationChanging, [](platform::Event& e) {
    // The page stays: every navigation it starts itself is cancelled.
    auto& loc = static_cast<platform::WebLocationEvent&>(e);
    platform::log::debug(kTag, "navigation to ", loc.location, " cancelled");
    e.preventDefault();
  });
  webView_->on(platform::webevents::kLoadComplete, [](platform::Event& e) {
    platform::log::debug(kTag, "loaded ", static_cast<platform::WebLocationEvent&>(e).location);
  });
  webView_->on(platform::webevents::kLoadError, [](platform::Event& e) {
    auto& err = static_cast<platform::WebErrorEvent&>(e);
    platform::log::info(kTag, "the page ", err.location, " did not load: ", err.message);
  });
  webView_->on(platform::webevents::kLocationChanged, [](platform::Event& e) {
    platform::log::debug(kTag, "at ", static_cast<platform::WebLocationEvent&>(e).location);
  });
  if (titleBar_) {
    if (auto close = titleBar_->getChildByName("mcClose")) {
      closeClick_ = close->on(platform::events::kClick, [this](platform::Event&) { closeStep(); });
    } else {
      platform::log::warn(kTag, "the title bar has no mcClose");
    }
    if (TYPE == "B") {
      if (auto title = titleBar_->child<platform::Clip>("wtitle")) title->gotoAndStop(2);
    }
  }
  auto stageShared = std::static_pointer_cast<platform::Stage>(st->shared_from_this());
  webView_->attachStage(stageShared);
  // The title bar is measured in design units and the viewport in stage units. On a stage 960 high
  // the scale is 0.5, so a bar of 140 takes 70 and the view gets the remaining 890.
  double scale = st->stageHeight() / kPortraitHeight;
  double top = titleBar_ ? titleBar_->height() * scale : 0;
  webView_->setViewport(
      platform::Rect{0, top, static_cast<double>(st->stageWidth()), st->stageHeight() - top});
  // Comes last, so the listeners, stage and viewport are ready before the page reports anything.
  webView_->load(pageRequest());
}

// Callers need not know whether a view exists: before showView and after an earlier release there
// is nothing to do.
void sign::releaseView() {
  if (!webView_) return;
  webView_->release();
  webView_.reset();
}

void sign::backKey() {
  releaseView();
}

void sign::contentsEnd() {
  closeStep();
}

void sign::closeStep() {
  // The listener goes first, so a second click on the button cannot send the close message again.
  if (titleBar_ && closeClick_) {
    if (auto close = titleBar_->getChildByName("mcClose")) {
      close->removeEventListener(platform::events::kClick, closeClick_);
    }
    closeClick_.reset();
  }
  releaseView();
  left_ = true;
  // Sent after the view is released and left_ is set, because a listener may unload this module
  // while handling it.
  content::cInterface e(content::cInterface::_if_CLOSE_CONTENT, nullptr);
  dispatchEvent(e);
}

void sign::onUnload() {
  left_ = true;
  releaseView();
}

}  // namespace moa::webview
