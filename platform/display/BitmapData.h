// Pixel data shared by any number of bitmaps: 32-bit ARGB, not premultiplied, row by row.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class BitmapData {
 public:
  BitmapData(int width, int height, uint32_t fill = 0x00000000);
  BitmapData(int width, int height, std::vector<uint32_t> pixels);

  int width() const { return width_; }
  int height() const { return height_; }
  const uint32_t* pixels() const { return pixels_.data(); }
  // Writable pixels; call markChanged() after writing so that renderers upload them again (until then a
  // renderer may show the old pixels or, drawing from these very pixels, the new ones).
  uint32_t* mutablePixels() { return pixels_.data(); }
  uint32_t getPixel32(int x, int y) const;
  void setPixel32(int x, int y, uint32_t argb);
  void fillRect(int x, int y, int w, int h, uint32_t argb);
  // Copies a region of `src` to (dx, dy), clipped to both.
  void copyPixels(const BitmapData& src, int sx, int sy, int w, int h, int dx, int dy);
  std::shared_ptr<BitmapData> clone() const;

  void markChanged();
  uint64_t version() const { return version_; }

  // Opaque data keeps no alpha: the fourth byte of each pixel may hold anything, and the pixels are read
  // and drawn as alpha 255 (video frames written straight by a decoder). Call markChanged() after.
  bool opaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
  uint64_t version_ = 1;
  bool opaque_ = false;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace platform
