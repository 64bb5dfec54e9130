// The holder of one page picture, shown at a uniform scale.
#pragma once

#include "AG/cWidget.h"

namespace moa {

class cImageB : public cWidget {
 public:
  explicit cImageB(platform::Container& ui);
  ~cImageB() override;

  // An empty image in a group at the container's origin.
  void init();
  // Shows the picture scaled by `scale` both ways with smoothing and adds the group to the container.
  void view(platform::BitmapDataPtr picture, double scale);
  void clear() {}

  const std::shared_ptr<platform::Bitmap>& img() const { return img_; }

 private:
  std::shared_ptr<platform::Bitmap> img_;
};

}  // namespace moa
