// Button with a normal, a pressed and a disabled image; its sound starts when it is pressed.
#pragma once

#include "AG/cButton.h"

namespace moa {

class cButtonO : public cButton {
 public:
  explicit cButtonO(platform::Container& ui);
  ~cButtonO() override;

  // Builds the group at (attr.x, attr.y): the normal image under the hidden pressed image, or with
  // attr.disable the disabled image alone. `sound` may be null (no sound).
  void init(unsigned key, std::string name, const cBitmap& normal, const cBitmap& pressed,
            const cBitmap& disabled, cSound sound, const cAttr& attr, cItemData data = nullptr);
  void clear() override;

  const std::shared_ptr<platform::Bitmap>& imgN() const { return imgN_; }
  const std::shared_ptr<platform::Bitmap>& imgC() const { return imgC_; }
  const std::shared_ptr<platform::Bitmap>& imgD() const { return imgD_; }
  const cItemData& data() const { return data_; }
  // Pressed since the last press, until the next release or roll-out.
  bool pressed() const { return pressed_; }

 protected:
  void onPress(platform::Event& e) override;
  void onRelease(platform::Event& e) override;
  void onOut(platform::Event& e) override;
  void onClick(platform::Event& e) override;

 private:
  void showNormal();

  std::shared_ptr<platform::Bitmap> imgN_, imgC_, imgD_;
  cBitmap pressedImage_;  // given to imgC_ on the first press
  cSound snd_;
  cItemData data_;
  bool pressed_ = false;
};

}  // namespace moa
