/*
 * Shows one picture at a time: init makes the group with an empty bitmap, and each view swaps in
 * new pixels and does nothing before init.
 */
#include "AG/cImageB.h"

namespace moa {

cImageB::cImageB(platform::Container& ui) : cWidget(ui) {}

cImageB::~cImageB() = default;

void cImageB::init() {
  build(0, 0);
  grp_->setMouseChildren(false);
  img_ = std::make_shared<platform::Bitmap>(nullptr, true);
  grp_->addChild(img_);
}

void cImageB::view(platform::BitmapDataPtr picture, double scale) {
  if (!grp_) return;
  img_->setBitmapData(std::move(picture));
  img_->setSmoothing(true);
  img_->setScale(scale);
  cWidget::view();
}

}  // namespace moa
