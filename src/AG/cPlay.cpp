/*
 * Runs a loaded module between its loader and the player group. prepare starts the module and then
 * listens on its root; after that a close event, a launch event, a stop or a failure goes through
 * clear first and is then relayed on the group. back only forwards the key to the module and
 * releases nothing itself.
 */
#include "AG/cPlay.h"

#include <exception>

#include "AG/cGlobal.h"
#include "AG/cInterface.h"
#include "AG/wPlayer.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"

namespace moa {

cPlay::cPlay(wPlayer& main, platform::ContentLoader& ui) : main(main), ui(ui) {}

cPlay::~cPlay() {
  // The listeners capture this object, so they must come off a root that lives longer.
  detach();
}

void cPlay::prepare() {
  const platform::ModuleRootPtr& root = ui.content();
  if (!root) return;
  if (root->declaresMain()) {
    platform::Stage* stage = ui.stage();
    if (!stage)
      platform::log::warn("player", "module ", ui.path(), " starts off the display: its main has no stage");
    // shared_from_this joins the stage's existing ownership instead of starting a second one.
    // Without a stage main is null, and contentsStart still runs.
    root->setMain(stage ? std::static_pointer_cast<platform::DisplayObject>(stage->shared_from_this())
                        : nullptr);
    try {
      root->contentsStart();
    } catch (const std::exception& e) {
      // A module that cannot start leaves as one that cannot load, rather than holding the learner.
      platform::log::error("player", "module ", ui.path(), " failed to start: ", e.what());
      failed();
      return;
    }
    // contentsStart may have closed the player (its view removed, the load replaced).
    if (ui.content() != root) return;
  }
  // started() turns true here. The weak pointer keeps no unloaded module alive.
  root_ = root;
  if (hearsLaunch()) {
    launchHandle_ = platform::makeListener([this](platform::Event& e) { launch(e); });
    root->addEventListener(cInterface::_if_LAUNCH_CONTENT, launchHandle_);
  }
  closeHandle_ = platform::makeListener([this](platform::Event& e) { close(e); });
  root->addEventListener(cInterface::_if_CLOSE_CONTENT, closeHandle_);
}

void cPlay::play() {
  const platform::ModuleRootPtr& root = ui.content();
  if (root && ui.stage()) root->play();
}

void cPlay::stop() {
  clear();
  relay(cInterface::_if_CLOSE_CONTENT, nullptr);
}

void cPlay::back() {
  if (!hasBack()) return;
  // This copy keeps the root alive while backKey runs, even if the module closes itself in that
  // call.
  platform::ModuleRootPtr root = ui.content();
  if (root && root->hasBackKey()) root->backKey();
}

void cPlay::clear() {
  platform::ModuleRootPtr root = ui.content();
  // Comes before the unload, while the loader still hands out the root.
  if (root) root->stop();
  ui.unload();
  // Back to 1, except in the background, where the next activation does it.
  cGlobal::restoreMasterVolume();
  platform::Mixer::stopAll();
  detach();
}

void cPlay::failed() {
  platform::log::warn("player", "module ", ui.path(), " could not be loaded or started; the player leaves as on its close");
  stop();
}

void cPlay::close(platform::Event& event) {
  platform::HostEvent::Param param;
  if (relaysParam()) {
    // Read before clear unloads the module. Only "data" is passed on: {data: "7", x: "1"} leaves
    // as {data: "7"}, and with no record param stays null.
    if (platform::HostEvent::Param sent = platform::HostEvent::paramOf(event)) {
      param = std::make_shared<platform::Fields>();
      param->set("data", sent->get("data"));
    }
  }
  clear();
  relay(cInterface::_if_CLOSE_CONTENT, std::move(param));
}

void cPlay::launch(platform::Event& /*event*/) {
  clear();
  relay(cInterface::_if_LAUNCH_CONTENT, nullptr);
}

// Callers run clear first, so a listener on the group finds the module already released.
void cPlay::relay(const char* type, platform::HostEvent::Param param) {
  cInterface event(type, std::move(param));
  main.dispatchEvent(event);
}

void cPlay::detach() {
  platform::ModuleRootPtr root = root_.lock();
  root_.reset();
  if (root) {
    if (launchHandle_) root->removeEventListener(cInterface::_if_LAUNCH_CONTENT, launchHandle_);
    if (closeHandle_) root->removeEventListener(cInterface::_if_CLOSE_CONTENT, closeHandle_);
  }
  // Dropped even when the root is gone, since a later prepare makes new ones.
  launchHandle_.reset();
  closeHandle_.reset();
}

}  // namespace moa
