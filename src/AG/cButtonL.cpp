#include "AG/cButtonL.h"

#include "AG/cButtonF.h"

namespace moa {

cButtonL::cButtonL(platform::Container& ui) : cButton(ui) {}

cButtonL::~cButtonL() = default;

void cButtonL::init(unsigned key, std::string name, const cBitmap& image, const cAttr& attr) {
  setup(key, std::move(name), attr);
  img_ = cWidget::image(image);
  mask_ = attr.disable ? makeOverlay(*img_, 0x444444, 0.4, true) : makeOverlay(*img_, 0x000000, 0.2, false);
  grp_->addChild(img_);
  grp_->addChild(mask_);
}

}  // namespace moa
