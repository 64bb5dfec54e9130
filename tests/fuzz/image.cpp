// Image bytes (packaged pictures and downloads) through the one decoder, at the limits the program uses.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/io/ImageDecoder.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setLevel(platform::log::Level::Off);
  std::span<const uint8_t> bytes(data, size);
  try {
    platform::ImageInfo info = platform::readImageInfo(bytes, "fuzz");
    (void)info;
  } catch (const platform::IoError&) {
  }
  try {
    platform::BitmapDataPtr bitmap = platform::decodeImage(bytes, {}, "fuzz");
    if (bitmap && (bitmap->width() <= 0 || bitmap->height() <= 0)) __builtin_trap();
  } catch (const platform::IoError&) {
  }
  return 0;
}
