// Button of one image with no press feedback and no sound; it hands no item data to its handler.
#pragma once

#include "AG/cButton.h"
#include "platform/display/Shape.h"

namespace moa {

class cButtonL : public cButton {
 public:
  explicit cButtonL(platform::Container& ui);
  ~cButtonL() override;

  // Builds the group at (attr.x, attr.y): the image and over it the overlay, as large as the image
  // (hidden; with attr.disable grey at 0.4 and shown). A disabled cButtonL is still wired by listen.
  void init(unsigned key, std::string name, const cBitmap& image, const cAttr& attr);
  // Stores a text value in the attribute record; the look built by init stays.
  void specify(const std::string& key, const std::string& value) { attr_.specify(key, value); }
  // The roll-out reaction, which does nothing.
  void out(platform::Event&) {}

  const std::shared_ptr<platform::Bitmap>& img() const { return img_; }
  const std::shared_ptr<platform::Shape>& mask() const { return mask_; }

 private:
  std::shared_ptr<platform::Bitmap> img_;
  std::shared_ptr<platform::Shape> mask_;
};

}  // namespace moa
