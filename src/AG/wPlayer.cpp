#include "AG/wPlayer.h"

namespace moa {

wPlayer::wPlayer() : swfMovie(std::make_shared<platform::ContentLoader>()) {
  setName("swfPlay");
  swfMovie->setName("swfMovie");
  added_ = on(platform::events::kAdded, [this](platform::Event& e) {
    if (e.target() == this) initialise();
  });
}

wPlayer::~wPlayer() {
  // The adapter goes first: it detaches from the module root, which may outlive this group for a turn.
  objRender.reset();
}

void wPlayer::initialise() {
  if (initialised_) return;
  initialised_ = true;
  removeEventListener(platform::events::kAdded, added_);
  addChild(swfMovie);
  objRender = makeRender();
  objRender->init();
  complete_ = swfMovie->on(platform::events::kComplete, [this](platform::Event& e) {
    if (e.target() == swfMovie.get() && objRender) objRender->prepare();
  });
  error_ = swfMovie->on(platform::events::kIoError, [this](platform::Event& e) {
    if (e.target() == swfMovie.get() && objRender) objRender->failed();
  });
  // An empty or bad path fails on a later turn like any other load.
  swfMovie->load(url);
}

void wPlayer::play() {
  if (objRender) objRender->play();
}

void wPlayer::pause() {
  if (objRender) objRender->pause();
}

void wPlayer::stop() {
  if (objRender) objRender->stop();
}

void wPlayer::back() {
  if (objRender) objRender->back();
}

}  // namespace moa
