/*
 * Carries a player through its life: init builds the loader group and busy mask, view and listen
 * attach them, play uncovers the group, and clear takes the listeners off. Ending runs through the
 * group: stop tells it to stop, its close event reaches the derived close, and that clears and
 * pushes the next screen. The active flag gates pause and stop, so both do nothing before play and
 * after clear.
 */
#include "player/Splay.h"

#include "AG/cGlobal.h"
#include "AG/cInterface.h"
#include "platform/log/Log.h"
#include "platform/nav/Navigator.h"
#include "platform/sound/Mixer.h"

namespace moa {

Splay::Splay(ScreenView& main, platform::NavDataPtr data) : main(main), data(std::move(data)) {}

// The listeners capture `this`, and the group is shared and may outlive this object, so they must
// come off here when clear has not run.
Splay::~Splay() {
  if (swfPlay) {
    if (closeHandle_) swfPlay->removeEventListener(cInterface::_if_CLOSE_CONTENT, closeHandle_);
    if (launchHandle_) swfPlay->removeEventListener(cInterface::_if_LAUNCH_CONTENT, launchHandle_);
  }
  if (ptrMask) ptrMask->stop();
}

std::string Splay::moduleUrl() const {
  if (!data) return {};
  platform::NavDataPtr arg = data->record("arg");
  return arg ? arg->text("url") : std::string();
}

void Splay::init() {
  platform::Mixer::stopAll();
  // Must come before moduleUrl is read, since a derived setUp may still change the url in `data`,
  // as the intro player does.
  setUp();
  swfPlay = makeGroup();
  swfPlay->url = moduleUrl();

  const double w = cGlobal::getRuleW();
  const double h = cGlobal::getRuleH();
  pnlMask = std::make_shared<platform::Container>();
  pnlMask->setName("pnlMask");
  rectMask = std::make_shared<platform::Shape>();
  rectMask->setName("rectMask");
  rectMask->beginFill(0x000000, 1);
  rectMask->drawRect(0, 0, w, h);
  rectMask->endFill();
  ptrMask = std::make_shared<BusyIndicator>();
  ptrMask->setPosition(w / 2, h / 2);
  pnlMask->addChild(rectMask);
  pnlMask->addChild(ptrMask);
}

void Splay::view() {
  main.addChild(swfPlay);
  // Added after the group, so it covers the module until play hides it.
  main.addChild(pnlMask);
  if (pnlMask->visible()) ptrMask->start();
}

void Splay::listen() {
  // Only what the adapter relays counts: a module's own event also bubbles through the group, and one
  // sent while contentsStart runs must not be heard.
  if (hearsLaunch()) {
    launchHandle_ = platform::makeListener([this](platform::Event& e) {
      if (e.target() == swfPlay.get()) launch(e);
    });
    swfPlay->addEventListener(cInterface::_if_LAUNCH_CONTENT, launchHandle_);
  }
  closeHandle_ = platform::makeListener([this](platform::Event& e) {
    if (e.target() == swfPlay.get()) close(e);
  });
  swfPlay->addEventListener(cInterface::_if_CLOSE_CONTENT, closeHandle_);
}

void Splay::play() {
  active = true;
  if (pnlMask) pnlMask->setVisible(false);
  if (ptrMask) ptrMask->stop();
  if (swfPlay) swfPlay->play();
}

void Splay::pause() {
  if (active) swfPlay->pause();
}

void Splay::stop() {
  if (!active) return;
  // The group releases the module and relays "_closeContent": close() runs inside this call.
  swfPlay->stop();
  // Normally close has cleared already; this call resets the state when no close event came.
  // tearDown can therefore run twice for one ending and must bear it.
  clear();
}

void Splay::clear() {
  active = false;
  if (swfPlay) {
    if (launchHandle_) swfPlay->removeEventListener(cInterface::_if_LAUNCH_CONTENT, launchHandle_);
    if (closeHandle_) swfPlay->removeEventListener(cInterface::_if_CLOSE_CONTENT, closeHandle_);
  }
  launchHandle_.reset();
  closeHandle_.reset();
  if (ptrMask) ptrMask->stop();
  tearDown();
}

void Splay::push(const std::string& view, platform::NavDataPtr next, double ms) {
  platform::Navigator* nav = main.navigator();
  if (!nav) {
    platform::log::warn("player", "cannot push ", view, ": the player is not on a navigator");
    return;
  }
  nav->push(view, std::move(next), ms);
}

}  // namespace moa
