/*
 * Keeps the bitmap at least 1 x 1 and, on clearing, cuts the link to the stream from both ends
 * before the pixels are wiped.
 */
#include "platform/media/VideoPicture.h"

#include <algorithm>

#include "platform/media/VideoStream.h"

namespace platform {

VideoPicture::VideoPicture(int width, int height, bool smoothing)
    : Bitmap(std::make_shared<BitmapData>(std::max(width, 1), std::max(height, 1), 0x00000000), smoothing) {}

VideoPicture::~VideoPicture() = default;

void VideoPicture::clear() {
  if (auto s = stream_.lock()) s->detachPicture(this);
  stream_.reset();
  const auto& data = bitmapData();
  // Rendered frames mark the data opaque, which would hide the zero alpha filled in below.
  data->setOpaque(false);
  data->fillRect(0, 0, data->width(), data->height(), 0x00000000);
  data->markChanged();
}

}  // namespace platform
