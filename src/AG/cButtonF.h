// Button of one image, darkened by an overlay while pressed; its sound starts on the click.
#pragma once

#include "AG/cButton.h"
#include "platform/display/Shape.h"

namespace moa {

class cButtonF : public cButton {
 public:
  explicit cButtonF(platform::Container& ui);
  ~cButtonF() override;

  // Builds the group at (attr.x, attr.y): the image and over it the overlay, as large as the image
  // (black at 0.2, hidden; with attr.disable grey at 0.7 and shown, and the button is never wired).
  void init(unsigned key, std::string name, const cBitmap& image, cSound sound, const cAttr& attr,
            cItemData data = nullptr);
  void clear() override;
  // Stores a text value in the attribute record; only `disable` is read again (by listen and block).
  void specify(const std::string& key, const std::string& value) { attr_.specify(key, value); }
  // The roll-out reaction: hides the overlay.
  void out(platform::Event& e) { onOut(e); }

  const std::shared_ptr<platform::Bitmap>& img() const { return img_; }
  const std::shared_ptr<platform::Shape>& mask() const { return mask_; }
  const cItemData& data() const { return data_; }

 protected:
  bool wirable() const override { return !attr_.disable; }
  void onPress(platform::Event& e) override;
  void onRelease(platform::Event& e) override;
  void onOut(platform::Event& e) override;
  void onClick(platform::Event& e) override;

 private:
  std::shared_ptr<platform::Bitmap> img_;
  std::shared_ptr<platform::Shape> mask_;
  bool disabledLook_ = false;
  cSound snd_;
  cItemData data_;
};

// The overlay of a one-image button: a filled rectangle over the whole image.
std::shared_ptr<platform::Shape> makeOverlay(const platform::Bitmap& image, uint32_t rgb, double alpha,
                                             bool shown);

}  // namespace moa
