// A placed, smoothed image with no pointer reaction of its own; what it covers gets no tap.
#pragma once

#include "AG/cWidget.h"

namespace moa {

class cImageA : public cWidget {
 public:
  explicit cImageA(platform::Container& ui);
  ~cImageA() override;

  void init(const cBitmap& image, double x = 0, double y = 0);
  // Gives the group the body's instance name, which dumps and scripts find (after init).
  void setName(const std::string& name);

  const std::shared_ptr<platform::Bitmap>& img() const { return img_; }

 protected:
  std::shared_ptr<platform::Bitmap> img_;
};

}  // namespace moa
