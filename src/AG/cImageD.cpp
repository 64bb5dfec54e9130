/*
 * Builds the image through cImageA first, since the alpha needs the bitmap made there.
 */
#include "AG/cImageD.h"

namespace moa {

cImageD::cImageD(platform::Container& ui) : cImageA(ui) {}

cImageD::~cImageD() = default;

void cImageD::init(const cBitmap& image, double x, double y, double alpha) {
  cImageA::init(image, x, y);
  img_->setAlpha(alpha);
}

}  // namespace moa
