#include "AG/cImageA.h"

namespace moa {

cImageA::cImageA(platform::Container& ui) : cWidget(ui) {}

cImageA::~cImageA() = default;

void cImageA::init(const cBitmap& image, double x, double y) {
  build(x, y);
  // A picture drawn over a button covers it: the tap stops at the picture, which does nothing with it,
  // and still bubbles to the containers (the ring of today's learning drags from anywhere).
  grp_->setMouseChildren(false);
  img_ = cWidget::image(image);
  grp_->addChild(img_);
}

void cImageA::setName(const std::string& name) {
  if (grp_) grp_->setName(name);
}

}  // namespace moa
