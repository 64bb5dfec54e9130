// Downloaded bytes as the downloader decodes them, at its default limits.
#include <cstddef>
#include <cstdint>

#include "platform/net/ImageBytes.h"
#include "platform/net/ImageDownloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const platform::DownloadLimits limits;
  if (size > limits.maxBytes) return 0;  // the transfer stops such a body before it is decoded
  platform::DecodeResult r = platform::decodeDownloadedImage(data, size, limits.maxWidth, limits.maxHeight);
  if (r.bitmap && (r.bitmap->width() > limits.maxWidth || r.bitmap->height() > limits.maxHeight))
    __builtin_trap();
  if (!r.bitmap && r.error.empty()) __builtin_trap();
  return 0;
}
