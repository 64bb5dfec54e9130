// Decodes JPEG and PNG bytes in memory into ARGB pixel data, refusing images too large to hold.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/display/BitmapData.h"
#include "platform/io/IoError.h"

namespace platform {

struct ImageLimits {
  int maxWidth = 4096;
  int maxHeight = 4096;
};

enum class ImageFormat { Unknown, Jpeg, Png };

// The format by the file's signature bytes.
ImageFormat sniffImageFormat(std::span<const uint8_t> bytes);

struct ImageInfo {
  ImageFormat format = ImageFormat::Unknown;
  int width = 0;
  int height = 0;
  // What decoding holds at its peak: the pixels (4 bytes each) and the decoder's whole-image buffers.
  uint64_t decodeBytes = 0;
};

// Reads only the header. Throws IoError (NotAnImage, Damaged).
ImageInfo readImageInfo(std::span<const uint8_t> bytes, std::string_view name = "");

// Decodes a JPEG (opaque: alpha 0xFF) or PNG (alpha kept, not premultiplied). `name` is the subject of
// errors. Throws IoError: NotAnImage for bytes of no known format, Damaged for a broken image (a decoding
// error, data that ends before the last row in any coding, or a JPEG of more than 500 scans), TooLarge
// for an image above the limits (checked before any pixel memory is taken). A JPEG warning on a picture
// decoded whole (a missing end marker, say) is logged and the picture kept. PNG chunks are bounded in
// size and count, and ancillary ones are skipped unread.
BitmapDataPtr decodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits = {},
                          std::string_view name = "");

// What libpng itself held (its buffers and chunks, not the pixels) in this thread's last PNG read.
struct PngMemory {
  size_t peakBytes = 0;
};
PngMemory lastPngMemory();

}  // namespace platform
