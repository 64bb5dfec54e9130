/*
 * Turns the decoder's IoError into a DecodeResult, so callers test `bitmap` instead of catching
 * it.
 */
#include "platform/net/ImageBytes.h"

#include <span>

#include "platform/io/ImageDecoder.h"

namespace platform {

DecodeResult decodeDownloadedImage(const uint8_t* data, std::size_t size, int maxWidth, int maxHeight) {
  DecodeResult out;
  // A null pointer must not carry a length into the span.
  if (!data) size = 0;
  try {
    ImageLimits limits;
    limits.maxWidth = maxWidth;
    limits.maxHeight = maxHeight;
    out.bitmap = decodeImage(std::span<const uint8_t>(data, size), limits);
  } catch (const IoError& e) {
    out.tooBig = e.kind() == IoError::Kind::TooLarge;
    out.error = e.what();
  }
  return out;
}

}  // namespace platform
