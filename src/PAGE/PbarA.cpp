/*
 * Builds the bar in a container of its own and passes its events on through one relay. init()
 * prepares the container detached, view() attaches it to ui_, and listen() and block() switch the
 * wiring under active_. Until init() has made grp_, the other methods here do nothing.
 */
#include "PAGE/PbarA.h"

#include "AG/cGlobal.h"
#include "RSC/RpageIMG.h"

namespace moa {

PbarA::PbarA(platform::Container& /*main*/, platform::Container& ui, platform::NavDataPtr data)
    : ui_(ui), data_(std::move(data)) {}

PbarA::~PbarA() = default;

void PbarA::init() {
  grp_ = std::make_shared<platform::Container>();
  grp_->setName("PbarA");
  frm_ = std::make_unique<cImageC>(*grp_);
  frm_->init(1, "FRM", RpageIMG::getStatic(1), 0.9);
  auto button = [&](unsigned key, const char* name, long image, double x) {
    auto b = std::make_unique<cButtonN>(*grp_);
    cAttr attr;
    attr.x = x;
    attr.y = 0;
    b->init(key, name, RpageIMG::getButton(image), _ALPHA, nullptr, attr);
    return b;
  };
  // Places are 104 units apart, from 4 to 420. TA_C and TA_D share 108, so just one of them should
  // be visible at a time.
  btnA_ = button(1, "TA_A", 1, 4);
  btnB_ = button(2, "TA_B", 2, 212);
  btnC_ = button(3, "TA_C", 3, 108);
  btnD_ = button(4, "TA_D", 4, 108);
  btnE_ = std::make_unique<cImageA>(*grp_);
  btnE_->init(RpageIMG::getButton(5), 316, 0);
  btnE_->get()->setName("btnE");
  btnF_ = std::make_unique<cImageA>(*grp_);
  btnF_->init(RpageIMG::getButton(6), 420, 0);
  btnF_->get()->setName("btnF");

  // The widgets are viewed before the group is centred, because the centring reads the group's
  // width.
  frm_->view();
  btnA_->view();
  btnB_->view();
  btnC_->view(false);
  btnD_->view();
  btnE_->view();
  btnF_->view();
  // The bar's horizontal centre is the view's.
  grp_->setPosition((cGlobal::getRuleW() - grp_->width()) / 2, 0);
}

void PbarA::view() {
  if (grp_) ui_.addChild(grp_);
}

void PbarA::listen(cHandler proc) {
  if (active_ || !grp_) return;
  proc_.keep(std::move(proc));
  cHandler relay = proc_.relay();
  frm_->listen(relay);
  btnA_->listen(relay);
  btnB_->listen(relay);
  btnC_->listen(relay);
  btnD_->listen(relay);
  active_ = true;
}

// The handler stays in proc_ here; clear() is what drops it.
void PbarA::block() {
  if (!active_) return;
  frm_->block();
  btnA_->block();
  btnB_->block();
  btnC_->block();
  btnD_->block();
  active_ = false;
}

void PbarA::reset() {
  if (!grp_) return;
  btnC_->hide();
  btnD_->show();
}

// Flipping both keeps them opposite only because init() and reset() leave them so.
void PbarA::toggle() {
  if (!grp_) return;
  btnC_->toggle();
  btnD_->toggle();
}

void PbarA::clear() {
  if (!grp_) return;
  btnA_->clear();
  btnB_->clear();
  btnC_->clear();
  btnD_->clear();
  active_ = false;
  proc_.drop();
}

}  // namespace moa
