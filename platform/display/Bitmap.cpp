/*
 * Swaps a bitmap's pixel data or smoothing, marking a change only when the value differs, and
 * takes its bounds from the data's size.
 */
#include "platform/display/Bitmap.h"

namespace platform {

void Bitmap::setBitmapData(BitmapDataPtr data) {
  if (data_ != data) data_ = std::move(data), changed();
}

void Bitmap::setSmoothing(bool s) {
  if (smoothing_ != s) smoothing_ = s, changed();
}

Rect Bitmap::contentBounds() const {
  if (!data_) return Rect{};
  return Rect{0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
}

}  // namespace platform
