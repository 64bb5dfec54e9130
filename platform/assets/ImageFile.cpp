#include "platform/assets/ImageFile.h"

#include <exception>
#include <vector>

#include "platform/io/FileBytes.h"
#include "platform/io/ImageDecoder.h"

namespace platform {

namespace {
// A picture file is compressed: one past this size is not a picture the decoder would accept.
constexpr uint64_t kMaxImageFileBytes = 64ull << 20;
}  // namespace

BitmapDataPtr readImageFile(const std::filesystem::path& file, std::string* error) {
  try {
    std::vector<uint8_t> bytes = readFileBytes(file, kMaxImageFileBytes, file.string());
    return decodeImage(bytes, ImageLimits{}, file.string());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace platform
