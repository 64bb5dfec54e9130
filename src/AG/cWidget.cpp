/*
 * Gives widgets their display group: build makes it, view attaches it to the container, and the
 * other calls change its place or visibility, doing nothing while there is no group. It also turns
 * text attributes into cAttr fields.
 */
#include "AG/cWidget.h"

#include <cstdlib>

namespace moa {

void cAttr::specify(const std::string& key, const std::string& value) {
  auto number = [&] { return std::strtod(value.c_str(), nullptr); };
  if (key == "x") {
    x = number();
  } else if (key == "y") {
    y = number();
  } else if (key == "disable") {
    // Text that is no number reads as 0, so "true" and "2" disable, while "false" and "0" do not.
    disable = value == "true" || number() != 0;
  } else if (key == "delay") {
    delay = number();
  } else if (key == "count") {
    count = static_cast<int>(number());
  } else {
    more.set(key, value);
  }
}

cWidget::cWidget(platform::Container& ui) : ui_(&ui), uiWeak_(ui.weak_from_this()) {
  uiShared_ = !uiWeak_.expired();
}

cWidget::~cWidget() = default;

platform::Container* cWidget::container() const {
  // Only a container under shared ownership at construction can be seen to be gone; any other must
  // outlive the widget.
  if (uiShared_ && uiWeak_.expired()) return nullptr;
  return ui_;
}

void cWidget::build(double x, double y) {
  // Otherwise a group already in view would stay there beside the new one.
  if (grp_ && grp_->parent()) grp_->parent()->removeChild(grp_.get());
  grp_ = std::make_shared<platform::Container>();
  grp_->setPosition(x, y);
}

std::shared_ptr<platform::Bitmap> cWidget::image(const cBitmap& bitmap) {
  return std::make_shared<platform::Bitmap>(bitmap.data(), true);
}

void cWidget::view(bool visible) {
  if (!grp_) return;
  if (!visible) grp_->setVisible(false);
  if (auto* ui = container()) ui->addChild(grp_);
}

void cWidget::show() {
  if (grp_) grp_->setVisible(true);
}

void cWidget::hide() {
  if (grp_) grp_->setVisible(false);
}

void cWidget::toggle() {
  if (grp_) grp_->setVisible(!grp_->visible());
}

void cWidget::locate(double x, double y) {
  if (grp_) grp_->setPosition(x, y);
}

}  // namespace moa
