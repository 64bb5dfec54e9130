#include "AG/cButtonO.h"

#include "platform/sound/Sound.h"

namespace moa {

cButtonO::cButtonO(platform::Container& ui) : cButton(ui) {}

cButtonO::~cButtonO() = default;

void cButtonO::init(unsigned key, std::string name, const cBitmap& normal, const cBitmap& pressed,
                    const cBitmap& disabled, cSound sound, const cAttr& attr, cItemData data) {
  setup(key, std::move(name), attr);
  imgN_.reset();
  imgC_.reset();
  imgD_.reset();
  pressed_ = false;
  if (attr.disable) {
    imgD_ = image(disabled);
    grp_->addChild(imgD_);
  } else {
    imgN_ = image(normal);
    // The pressed image is decoded on the first press: most buttons of a screen are never pressed.
    imgC_ = std::make_shared<platform::Bitmap>(nullptr, true);
    pressedImage_ = pressed;
    imgC_->setVisible(false);
    grp_->addChild(imgN_);
    grp_->addChild(imgC_);
  }
  snd_ = std::move(sound);
  data_ = std::move(data);
}

void cButtonO::clear() {
  cButton::clear();
  snd_.reset();
  data_.reset();
}

void cButtonO::onPress(platform::Event&) {
  if (attr_.disable || !imgN_) return;
  pressed_ = true;
  if (!imgC_->bitmapData()) imgC_->setBitmapData(pressedImage_.data());
  imgC_->setVisible(true);
  // Without pixels of its own the pressed image would leave the button without a hit area.
  if (imgC_->bitmapData()) imgN_->setVisible(false);
  if (snd_) snd_->play();
}

void cButtonO::onRelease(platform::Event&) {
  showNormal();
}

void cButtonO::onOut(platform::Event&) {
  showNormal();
}

void cButtonO::showNormal() {
  if (attr_.disable || !imgN_) return;
  pressed_ = false;
  imgN_->setVisible(true);
  imgC_->setVisible(false);
}

void cButtonO::onClick(platform::Event& e) {
  call(e, data_);
}

}  // namespace moa
