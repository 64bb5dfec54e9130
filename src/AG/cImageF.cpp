/*
 * Blinks an image by toggling its group on timer ticks. After init it is hidden and at rest, start
 * runs the timer, and stop rewinds the timer and the tick count together, so that the next start
 * counts from zero.
 */
#include "AG/cImageF.h"

namespace moa {

cImageF::cImageF(platform::Container& ui) : cButton(ui, Wiring::ClickOnly) {
  tick_ = platform::makeListener([this](platform::Event&) { tick(); });
}

cImageF::~cImageF() {
  if (clock_) {
    clock_->removeEventListener(platform::events::kTimer, tick_);
    clock_->close();
  }
}

void cImageF::init(unsigned key, std::string name, const cBitmap& image, const cAttr& attr, cItemData data) {
  // Must run while clock_ is still the old timer, so that its listener comes off that one.
  stop();
  setup(key, std::move(name), attr);
  grp_->setVisible(false);
  img_ = cWidget::image(image);
  grp_->addChild(img_);
  // Showings and hidings alternate, so count showings take 2 x count ticks; the last tick changes nothing.
  limit_ = attr.count > 0 ? 2 * attr.count + 1 : 0;
  if (clock_) clock_->close();
  clock_ = std::make_shared<platform::Timer>(attr.delay, limit_);
  now_ = 0;
  data_ = std::move(data);
}

void cImageF::start() {
  if (!clock_ || clock_->running()) return;
  clock_->addEventListener(platform::events::kTimer, tick_);
  clock_->start();
}

void cImageF::stop() {
  if (clock_) {
    clock_->reset();
    clock_->removeEventListener(platform::events::kTimer, tick_);
    now_ = 0;
  }
  hide();
}

void cImageF::clear() {
  stop();
  cButton::clear();
}

void cImageF::tick() {
  if (limit_ == 0) {
    toggle();
    return;
  }
  ++now_;
  // With count 3 the limit is 7: ticks 1 to 6 show and hide three times, and tick 7 leaves the
  // image hidden.
  if (now_ < limit_) toggle();
}

}  // namespace moa
