#include "AG/cButtonF.h"

#include "platform/sound/Sound.h"

namespace moa {

std::shared_ptr<platform::Shape> makeOverlay(const platform::Bitmap& image, uint32_t rgb, double alpha,
                                             bool shown) {
  auto mask = std::make_shared<platform::Shape>();
  const auto& data = image.bitmapData();
  mask->beginFill(rgb, 1);
  mask->drawRect(0, 0, data ? data->width() : 0, data ? data->height() : 0);
  mask->endFill();
  mask->setAlpha(alpha);
  mask->setVisible(shown);
  return mask;
}

cButtonF::cButtonF(platform::Container& ui) : cButton(ui) {}

cButtonF::~cButtonF() = default;

void cButtonF::init(unsigned key, std::string name, const cBitmap& image, cSound sound, const cAttr& attr,
                    cItemData data) {
  setup(key, std::move(name), attr);
  img_ = cWidget::image(image);
  disabledLook_ = attr.disable;
  mask_ = disabledLook_ ? makeOverlay(*img_, 0x444444, 0.7, true) : makeOverlay(*img_, 0x000000, 0.2, false);
  grp_->addChild(img_);
  grp_->addChild(mask_);
  snd_ = std::move(sound);
  data_ = std::move(data);
}

void cButtonF::clear() {
  cButton::clear();
  snd_.reset();
  data_.reset();
}

void cButtonF::onPress(platform::Event&) {
  if (mask_ && !disabledLook_) mask_->setVisible(true);
}

void cButtonF::onRelease(platform::Event&) {
  if (mask_ && !disabledLook_) mask_->setVisible(false);
}

void cButtonF::onOut(platform::Event&) {
  if (mask_ && !disabledLook_) mask_->setVisible(false);
}

void cButtonF::onClick(platform::Event& e) {
  if (snd_) snd_->play();
  call(e, data_);
}

}  // namespace moa
