/*
 * Stores pixels row by row in one vector and gives bounds-checked access to single pixels and
 * regions. The writing methods end in markChanged(), which raises both this data's version and the
 * global display revision, so that renderers can tell that their copy is old.
 */
#include "platform/display/BitmapData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/display/DisplayObject.h"

namespace platform {

BitmapData::BitmapData(int width, int height, uint32_t fill) : width_(width), height_(height) {
  // Checked before the vector is sized, since a negative width cast to size_t would ask for a huge
  // block.
  if (width < 0 || height < 0) throw std::invalid_argument("BitmapData: negative size");
  pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

BitmapData::BitmapData(int width, int height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  if (width < 0 || height < 0 || pixels_.size() != static_cast<std::size_t>(width) * height) {
    throw std::invalid_argument("BitmapData: " + std::to_string(pixels_.size()) + " pixels for " +
                                std::to_string(width) + "x" + std::to_string(height));
  }
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // The index is y * width + x: in data 4 wide, pixel (1, 2) is element 9.
  uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];
  return opaque_ ? p | 0xFF000000u : p;
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = argb;
  markChanged();
}

void BitmapData::fillRect(int x, int y, int w, int h, uint32_t argb) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
  for (int yy = y0; yy < y1; ++yy) {
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(yy) * width_ + x0,
              pixels_.begin() + static_cast<std::ptrdiff_t>(yy) * width_ + x1, argb);
  }
  markChanged();
}

void BitmapData::copyPixels(const BitmapData& src, int sx, int sy, int w, int h, int dx, int dy) {
  for (int row = 0; row < h; ++row) {
    int syy = sy + row, dyy = dy + row;
    // Rows and columns outside either image are skipped one by one, so the rest of the region
    // keeps its offset.
    if (syy < 0 || syy >= src.height_ || dyy < 0 || dyy >= height_) continue;
    for (int col = 0; col < w; ++col) {
      int sxx = sx + col, dxx = dx + col;
      if (sxx < 0 || sxx >= src.width_ || dxx < 0 || dxx >= width_) continue;
      uint32_t p = src.pixels_[static_cast<std::size_t>(syy) * src.width_ + sxx];
      // The top byte of opaque data may hold anything, so it is set to 255 when the target does
      // keep alpha: 0x00336699 is stored as 0xFF336699.
      pixels_[static_cast<std::size_t>(dyy) * width_ + dxx] = src.opaque_ && !opaque_ ? p | 0xFF000000u : p;
    }
  }
  markChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  auto copy = std::make_shared<BitmapData>(width_, height_, pixels_);
  // The constructor takes only size and pixels, so the flag is carried over by hand; the version
  // starts afresh.
  copy->opaque_ = opaque_;
  return copy;
}

void BitmapData::markChanged() {
  ++version_;
  // The data does not know which bitmaps show it, so only the global count rises and no object's
  // changeMark() moves.
  DisplayObject::touch();
}

}  // namespace platform
