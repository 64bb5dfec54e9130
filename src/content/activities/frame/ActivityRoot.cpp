/*
 * Waits frame by frame until the module has a display stage, then builds the activity's
 * controller, listens for its completion and starts it. Both contentsStart and the added-to-stage
 * event can begin the wait, and mClip_ together with the running wait_ keeps them from starting a
 * second one. A completion that finds isGameOut set ends the listening and sends the hub back to
 * its menu.
 */
#include "content/activities/frame/ActivityRoot.h"

#include "content/activities/frame/ActivityClip.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"

namespace moa::activities {

namespace {
const char* kTag = "activity";
}

ActivityRoot::ActivityRoot(const platform::ClipInit& init, platform::ModuleContext context)
    : ContentRoot(init, std::move(context)) {
  stop();
  addedHandle_ = platform::makeListener([this](platform::Event&) {
    if (waitsFromDisplay()) fnAddToStage();
  });
  addEventListener(platform::events::kAddedToStage, addedHandle_);
}

ActivityRoot::~ActivityRoot() = default;

void ActivityRoot::contentsStart() {
  fnAddToStage();
  placeInStart();
}

void ActivityRoot::fnAddToStage() {
  if (mClip_ || waiting()) return;
  wait_ = scope().onFrame([this] { fnFindChilds(); });
}

void ActivityRoot::fnFindChilds() {
  if (mClip_ || !mainStage()) return;
  // Stopped before the build, so a null controller is logged once and not retried on each frame;
  // mClip_ stays null, and a later fnAddToStage can start a new wait.
  if (wait_) wait_->stop();
  mClip_ = makeController();
  if (!mClip_) {
    platform::log::warn(kTag, modulePath().stem, ": no controller was built");
    return;
  }
  completeHandle_ = platform::makeListener([this](platform::Event&) { mClipComplete(); });
  mClip_->addEventListener(ActivityClip::kComplete, completeHandle_);
  controllerBuilt();
  startController();
}

void ActivityRoot::startController() {
  mClip_->contentsStart();
}

void ActivityRoot::mClipComplete() {
  // A completion without isGameOut keeps the listener, so a later one can still lead to the menu.
  if (!mClip_ || !mClip_->isGameOut) return;
  mClip_->removeEventListener(ActivityClip::kComplete, completeHandle_);
  isPlay = false;
  returnToMenu();
}

void ActivityRoot::returnToMenu() {
  ++returns_;
  if (auto* host = hub()) {
    host->loadContents(kMenuKey);
  } else {
    platform::log::debug(kTag, modulePath().stem, ": left outside a hub");
  }
}

void ActivityRoot::fnActivity(platform::Event* e) {
  if (!mClip_ || (forwardsOnlyWhilePlaying() && mClip_->isGameOut)) return;
  mClip_->fnActivity(e);
}

void ActivityRoot::fnDeActivity(platform::Event* e) {
  if (!mClip_ || (forwardsOnlyWhilePlaying() && mClip_->isGameOut)) return;
  mClip_->fnDeActivity(e);
}

void ActivityRoot::fnExitContents(platform::Event*) {
  returnToMenu();
}

void ActivityRoot::fnRemoveEventListener(platform::Event*) {
  if (mClip_) mClip_->fnRemoveEventListener();
}

}  // namespace moa::activities
