/*
 * Carries the parts that activity controllers share: hearing the root's exit event and clicks,
 * running the end popup's buttons, and announcing the end with "complete". A derived controller
 * supplies init, view and out; contentsStart and a retry both run init and then view. The
 * listeners capture a bare `this`, so they have to come off the root and popup before the
 * controller is gone.
 */
#include "content/activities/frame/ActivityClip.h"

#include "content/activities/frame/ActivityRoot.h"
#include "content/activities/frame/EndPopup.h"
#include "content/lib/DorvanEvent.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvent.h"
#include "platform/sound/Mixer.h"

namespace moa::activities {

ActivityClip::ActivityClip(ActivityRoot& root, std::initializer_list<const char*> clipNames)
    : mParent(root), isPlay(root.isPlay), narrator_(std::make_shared<lumora::Narrator>(root)) {
  // mParent is a plain reference and cannot tell whether the root still exists; this weak pointer
  // is checked before listeners are taken off it.
  rootAlive_ = mParent.shared_from_this();
  mParent.stop();
  for (const char* name : clipNames) {
    // Names the root does not place are not stored, and clip() answers null for them.
    if (auto obj = mParent.getChildByName(name)) clips_[name] = obj;
  }
  exitHandle_ = platform::makeListener([this](platform::Event&) { out(); });
  mParent.addEventListener(content::DorvanEvent::EXIT_CONTENTS, exitHandle_);
}

ActivityClip::~ActivityClip() {
  // In a destructor virtual calls do not reach derived classes, so this runs the base
  // fnRemoveEventListener even where one is overridden.
  dropRootListeners();
}

void ActivityClip::fnRemoveEventListener() {
  if (exitHandle_ && !rootAlive_.expired())
    mParent.removeEventListener(content::DorvanEvent::EXIT_CONTENTS, exitHandle_);
  exitHandle_.reset();
}

void ActivityClip::fnActivity(platform::Event*) {}
void ActivityClip::fnDeActivity(platform::Event*) {}

void ActivityClip::contentsStart(const std::string&) {
  init();
  view();
}

void ActivityClip::routeClicks(bool on) {
  // The handle doubles as the on/off flag, which is why a repeated call changes nothing.
  if (on && !clickHandle_) {
    clickHandle_ = platform::makeListener([this](platform::Event& e) { mParentClick(e); });
    mParent.addEventListener(platform::events::kClick, clickHandle_);
  } else if (!on && clickHandle_) {
    if (!rootAlive_.expired()) mParent.removeEventListener(platform::events::kClick, clickHandle_);
    clickHandle_.reset();
  }
}

void ActivityClip::hearPopup(const std::shared_ptr<EndPopup>& popup, bool on) {
  // Whatever was heard before is released first, so passing another popup moves the listener
  // instead of adding a second.
  if (auto old = popup_.lock(); old && popupHandle_)
    old->removeEventListener(platform::events::kClick, popupHandle_);
  popupHandle_.reset();
  popup_.reset();
  if (!on || !popup) return;
  popup_ = popup;
  popupHandle_ = platform::makeListener([this](platform::Event& e) { mcEndPopClick(e); });
  popup->addEventListener(platform::events::kClick, popupHandle_);
}

void ActivityClip::dropRootListeners() {
  fnRemoveEventListener();
  routeClicks(false);
  hearPopup(nullptr, false);
}

void ActivityClip::mcEndPopClick(platform::Event& e) {
  const std::string name = targetName(e);
  // Taken before hearPopup clears popup_, because the retry branch still has to hide the popup.
  auto popup = popup_.lock();
  if (name == "btnRetry") {
    hearPopup(nullptr, false);
    if (popup) {
      popup->Hide();
      popup->setVisible(false);
    }
    // The order matters to derived classes: beforeRetry still sees the finished game's state,
    // which init then replaces.
    beforeRetry();
    init();
    view();
  } else if (name == "btnExit") {
    hearPopup(nullptr, false);
    out();
  } else if (name == "btnNext") {
    // The popup stays open and heard, so this button can be pressed again.
    sendDimm();
  }
}

void ActivityClip::sendDimm() {
  platform::Stage* stage = mParent.mainStage();
  // Off the stage there is nowhere to send the message, and it is dropped.
  if (!stage) return;
  content::DorvanEvent message(
      content::DorvanEvent::MESSAGE_DIMM_BOOK,
      platform::Value(std::static_pointer_cast<platform::DisplayObject>(mParent.shared_from_this())));
  stage->dispatchEvent(message);
}

void ActivityClip::finishOut() {
  // Sounds are silenced first, so a listener that starts something new on "complete" does not have
  // it cut off.
  platform::Mixer::stopAll();
  platform::Event done(kComplete);
  dispatchEvent(done);
}

platform::DisplayObject* ActivityClip::targetOf(const platform::Event& e) {
  return dynamic_cast<platform::DisplayObject*>(e.target());
}

std::string ActivityClip::targetName(const platform::Event& e) {
  auto* obj = targetOf(e);
  // An event whose target is not a display object gives an empty name, which matches none of the
  // popup's buttons.
  return obj ? obj->name() : std::string();
}

platform::Scope& ActivityClip::scope() const {
  return mParent.scope();
}

}  // namespace moa::activities
