/*
 * Makes a body through the factory during initialisation and relays the navigator's events to it,
 * with the view's kind choosing which of them count. Without a body the later handlers do nothing.
 */
#include "views/ScreenView.h"

#include "AG/cGlobal.h"
#include "platform/log/Log.h"
#include "platform/nav/Navigator.h"

namespace moa {

ScreenView::ScreenView(Kind kind, BodyFactory factory) : kind_(kind), factory_(std::move(factory)) {}

ScreenView::~ScreenView() = default;

void ScreenView::onInit() {
  setScaleX(cGlobal::getScaleX());
  setScaleY(cGlobal::getScaleY());
  // The layer must exist before the factory runs, because the screen factories dereference it.
  if (kind_ == Kind::Screen) {
    layer_ = std::make_shared<platform::Container>();
    layer_->setName("lyrBody");
    addChild(layer_);
  }
  if (factory_) body_ = factory_(*this);
  if (!body_) {
    platform::log::error("view", viewName(), ": no screen body was made; the screen stays empty");
    return;
  }
  body_->init();
  if (kind_ != Kind::Screen) body_->prepare();
}

void ScreenView::onCreationComplete() {
  if (!body_) return;
  body_->view();
  body_->listen();
}

void ScreenView::onActivate() {
  if (body_ && isPlayer()) body_->play();
}

void ScreenView::onDeactivate() {
  if (!body_) return;
  // Stopping a video sets off its close route, so it leaves for its caller's screen; other players
  // are paused and get play again on activation.
  if (kind_ == Kind::VideoPlayer) {
    body_->stop();
  } else if (isPlayer()) {
    body_->pause();
  }
}

void ScreenView::onRemove() {
  if (body_) body_->clear();
}

void ScreenView::push(const std::string& view, platform::NavDataPtr data, double ms) {
  if (auto* nav = navigator()) nav->push(view, std::move(data), ms);
}

// The navigator hands the back key only to the active view and has already consumed it.
void ScreenView::onBackKey() {
  if (body_) body_->back();
}

}  // namespace moa
