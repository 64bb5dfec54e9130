/*
 * Holds a frame image whose press and release both end in one handler, called with the key and
 * name given to init. A listen before init only keeps the handler; the wiring needs a listen once
 * the group exists.
 */
#include "AG/cImageC.h"

#include "platform/input/PointerEvent.h"

namespace moa {

cImageC::cImageC(platform::Container& ui) : cWidget(ui) {
  press_ = platform::makeListener([this](platform::Event& e) { call(e); });
  release_ = platform::makeListener([this](platform::Event& e) { call(e); });
}

cImageC::~cImageC() {
  if (grp_ && active_) {
    grp_->removeEventListener(platform::events::kPointerDown, press_);
    grp_->removeEventListener(platform::events::kPointerUp, release_);
  }
}

void cImageC::init(unsigned key, std::string name, const cBitmap& image, double alpha) {
  key_ = key;
  name_ = std::move(name);
  build(0, 0);
  grp_->setName(name_);
  grp_->setMouseChildren(false);
  img_ = cWidget::image(image);
  img_->setAlpha(alpha);
  grp_->addChild(img_);
  // A repeated init makes a new group without listeners, so a frame already wired is wired again
  // here.
  if (active_) {
    grp_->addEventListener(platform::events::kPointerDown, press_);
    grp_->addEventListener(platform::events::kPointerUp, release_);
  }
}

void cImageC::listen(cHandler proc) {
  if (proc) proc_ = std::move(proc);
  if (active_ || !grp_) return;
  active_ = true;
  grp_->addEventListener(platform::events::kPointerDown, press_);
  grp_->addEventListener(platform::events::kPointerUp, release_);
}

void cImageC::call(platform::Event& e) {
  if (!proc_) return;
  // Copied first, so that a handler which replaces proc_ or destroys this object during the call
  // still runs on live values.
  cHandler proc = proc_;
  std::string name = name_;
  proc(e, key_, name, std::make_shared<platform::NavData>());
}

}  // namespace moa
