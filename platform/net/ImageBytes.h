// Decoding downloaded image bytes: PNG or JPEG only, by signature, through the decoder of platform/io,
// which refuses an image beyond the limits from its header, before any pixel memory is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"

namespace platform {

struct DecodeResult {
  BitmapDataPtr bitmap;  // null on failure
  bool tooBig = false;   // the header named a size beyond the limits
  std::string error;
};

// Decodes into 32-bit ARGB pixel data when the bytes are a PNG or JPEG of at most maxWidth x maxHeight.
DecodeResult decodeDownloadedImage(const uint8_t* data, std::size_t size, int maxWidth, int maxHeight);

}  // namespace platform
