// Reads a PNG or JPEG file into ARGB pixel data.
#pragma once

#include <filesystem>
#include <string>

#include "platform/display/BitmapData.h"

namespace platform {

// Null when the file cannot be read or decoded; the reason goes to `*error` when given.
BitmapDataPtr readImageFile(const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace platform
