/*
 * Drives a tab that slides between x 0 and a parked x, with one timer that sends it away again.
 * move() starts a slide, the slide's end step sets the timer or marks the tab as hidden, and the
 * timer calls move(false). init() must come first; after clear() the closed scope makes move() do
 * nothing.
 */
#include "PAGE/PbarC.h"

#include "RSC/RpageIMG.h"

namespace moa {

PbarC::PbarC(platform::Container& /*main*/, platform::Container& ui, platform::NavDataPtr data)
    : ui_(ui), data_(std::move(data)) {}

PbarC::~PbarC() {
  clear();
}

void PbarC::init(bool flip, double pos) {
  pos_ = pos;
  stay_ = !flip;
  grp_ = std::make_shared<platform::Container>();
  grp_->setName("PbarC");
  grp_->setPosition(flip ? pos : 0, 20);
  frm_ = std::make_unique<cImageC>(*grp_);
  frm_->init(1, "FRM", RpageIMG::getStatic(3), 0.9);
  frm_->view();
  btnA_ = std::make_unique<cButtonN>(*grp_);
  cAttr attr;
  btnA_->init(1, "TC_A", RpageIMG::getButton(7), _ALPHA, nullptr, attr);
  btnA_->view();
  scope_ = std::make_unique<platform::Scope>();
  clock_ = scope_->timer(_START);
  fire_ = platform::makeListener([this](platform::Event&) {
    clock_->stop();
    move(false);
  });
  clock_->addEventListener(platform::events::kTimer, fire_);
}

void PbarC::view() {
  if (grp_) ui_.addChild(grp_);
}

void PbarC::move(bool show) {
  if (!grp_ || !scope_ || scope_->closed()) return;
  // stay_ turns true as a slide-in starts but false only once a slide-out has ended, so move()
  // during a slide-out keeps the tab going away.
  if (show && !stay_) {
    stay_ = true;
    slide(0, true);
  } else {
    slide(pos_, false);
  }
}

void PbarC::slide(double x, bool in) {
  // A new slide takes the x over from a running one, whose end step then never runs.
  slide_ = platform::tween::to(grp_, _DELAY, {{"x", x}},
                               {.onComplete = [this, in] { in ? shown() : hidden(); }}, scope_.get());
}

void PbarC::shown() {
  clock_->stop();
  clock_->setDelay(play_ ? _PLAY : _START);
  clock_->reset();
  clock_->start();
  play_ = !play_;
}

void PbarC::hidden() {
  clock_->stop();
  stay_ = false;
}

void PbarC::listen(cHandler proc) {
  // While active_ is set a new handler is ignored; after block(), listen() without one wires the
  // kept handler again.
  if (active_ || !grp_) return;
  proc_.keep(std::move(proc));
  cHandler relay = proc_.relay();
  frm_->listen(relay);
  btnA_->listen(relay);
  active_ = true;
}

void PbarC::block() {
  if (!active_) return;
  frm_->block();
  btnA_->block();
  active_ = false;
}

void PbarC::clear() {
  if (clock_ && fire_) clock_->removeEventListener(platform::events::kTimer, fire_);
  fire_.reset();
  if (scope_) scope_->close();  // the timer and the slides
  slide_.reset();
  if (btnA_) btnA_->clear();
  active_ = false;
  proc_.drop();
}

}  // namespace moa
