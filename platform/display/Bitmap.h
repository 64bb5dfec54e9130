// A display object that draws shared pixel data, smoothed or not.
#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace platform {

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(BitmapDataPtr data = nullptr, bool smoothing = false)
      : DisplayObject(Kind::Bitmap), data_(std::move(data)), smoothing_(smoothing) {}

  // May be null: a bitmap can exist before it has pixels, so check before use.
  const BitmapDataPtr& bitmapData() const { return data_; }
  void setBitmapData(BitmapDataPtr data);
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool s);

  Rect contentBounds() const override;
  // Tests the whole rectangle and not the pixels, so a fully transparent pixel inside it still
  // counts as a hit.
  bool hitContent(Point local) const override { return contentBounds().contains(local.x, local.y); }

 private:
  BitmapDataPtr data_;
  bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace platform
