#include "platform/assets/ImageFile.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/io/ImageDecoder.h"

namespace platform {

BitmapDataPtr readImageFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    return decodeImage(bytes, ImageLimits{}, file.string());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
}

}  // namespace platform
