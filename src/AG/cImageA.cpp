#include "AG/cImageA.h"

namespace moa {

cImageA::cImageA(platform::Container& ui) : cWidget(ui) {}

cImageA::~cImageA() = default;

void cImageA::init(const cBitmap& image, double x, double y) {
  build(x, y);
  // Pictures do not catch taps meant for what lies under them (a check mark over its choice box).
  grp_->setMouseEnabled(false);
  grp_->setMouseChildren(false);
  img_ = cWidget::image(image);
  grp_->addChild(img_);
}

void cImageA::setName(const std::string& name) {
  if (grp_) grp_->setName(name);
}

}  // namespace moa
