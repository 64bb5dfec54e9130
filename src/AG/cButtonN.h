// Button of one image that tints itself with a colour matrix while pressed; it reports press, release
// and click to its handler.
#pragma once

#include <array>

#include "AG/cButton.h"
#include "platform/display/Geometry.h"

namespace moa {

// The tint of a pressed button: each colour channel is multiplied by its factor.
struct cTint {
  double r = 1, g = 1, b = 1;
};

class cButtonN : public cButton {
 public:
  explicit cButtonN(platform::Container& ui);
  ~cButtonN() override;

  // Builds the image and the filter and places the group at (attr.x, attr.y). With attr.disable the
  // filter keeps colours and multiplies alpha by 0.6; otherwise it multiplies the colours by the tint.
  void init(unsigned key, std::string name, const cBitmap& image, const cTint& tint, cSound sound,
            const cAttr& attr, cItemData data = nullptr);
  // Adds the group; a disabled button is faded for good.
  void view(bool visible = true);
  void clear() override;

  const std::shared_ptr<platform::Bitmap>& img() const { return img_; }
  // The colour matrix, rows red, green, blue, alpha; columns red, green, blue, alpha, offset.
  const std::array<double, 20>& mask() const { return mask_; }
  // Whether the filter is on the image now.
  bool tinted() const { return tinted_; }

 protected:
  bool wirable() const override { return !attr_.disable; }
  void onPress(platform::Event& e) override;
  void onRelease(platform::Event& e) override;
  void onOut(platform::Event& e) override;
  void onClick(platform::Event& e) override;

 private:
  void apply(bool on);

  std::shared_ptr<platform::Bitmap> img_;
  std::array<double, 20> mask_{};
  platform::ColorTransform map_;
  cSound snd_;
  cItemData data_;
  bool tinted_ = false;
};

}  // namespace moa
