// A placed, smoothed image drawn with an alpha (0.9 unless given); it reacts to no pointer input.
#pragma once

#include "AG/cImageA.h"

namespace moa {

class cImageD : public cImageA {
 public:
  explicit cImageD(platform::Container& ui);
  ~cImageD() override;

  void init(const cBitmap& image, double x = 0, double y = 0, double alpha = 0.9);
};

}  // namespace moa
