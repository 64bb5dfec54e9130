#include "AG/cButtonN.h"

#include "platform/sound/Sound.h"

namespace moa {

cButtonN::cButtonN(platform::Container& ui) : cButton(ui) {}

cButtonN::~cButtonN() = default;

void cButtonN::init(unsigned key, std::string name, const cBitmap& image, const cTint& tint, cSound sound,
                    const cAttr& attr, cItemData data) {
  setup(key, std::move(name), attr);
  img_ = cWidget::image(image);
  grp_->addChild(img_);
  if (attr.disable) {
    mask_ = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0.6, 0};
  } else {
    mask_ = {tint.r, 0, 0, 0, 0, 0, tint.g, 0, 0, 0, 0, 0, tint.b, 0, 0, 0, 0, 0, 1, 0};
  }
  // A diagonal matrix without offsets is exactly a colour transform of multipliers.
  map_ = platform::ColorTransform{};
  map_.redMultiplier = mask_[0];
  map_.greenMultiplier = mask_[6];
  map_.blueMultiplier = mask_[12];
  map_.alphaMultiplier = mask_[18];
  snd_ = std::move(sound);
  data_ = std::move(data);
  tinted_ = false;
}

void cButtonN::view(bool visible) {
  if (attr_.disable) apply(true);
  cWidget::view(visible);
}

void cButtonN::clear() {
  cButton::clear();
  snd_.reset();
  data_.reset();
}

void cButtonN::apply(bool on) {
  tinted_ = on;
  if (img_) img_->setColorTransform(on ? map_ : platform::ColorTransform{});
}

void cButtonN::onPress(platform::Event& e) {
  apply(true);
  if (snd_) snd_->play();
  call(e, data_);
}

void cButtonN::onRelease(platform::Event& e) {
  apply(false);
  call(e, data_);
}

void cButtonN::onOut(platform::Event&) {
  apply(false);
}

void cButtonN::onClick(platform::Event& e) {
  call(e, data_);
}

}  // namespace moa
