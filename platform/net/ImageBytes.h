// Recognising and decoding downloaded image bytes (PNG, JPEG, GIF), checking the size before decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/BitmapData.h"

namespace platform {

struct ImageHeader {
  std::string format;  // "png", "jpeg", "gif"
  int width = 0;
  int height = 0;
};

// Reads the format and size from the first bytes; nullopt when they are not a known image header.
std::optional<ImageHeader> readImageHeader(const uint8_t* data, std::size_t size);

struct DecodeResult {
  BitmapDataPtr bitmap;  // null on failure
  bool tooBig = false;   // the header named a size beyond the limits
  std::string error;
};

// Decodes into 32-bit ARGB pixel data when the header is known and within maxWidth x maxHeight.
DecodeResult decodeDownloadedImage(const uint8_t* data, std::size_t size, int maxWidth, int maxHeight);

}  // namespace platform
