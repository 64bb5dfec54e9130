// Reading a whole file by its real path, refusing folders, special files and files over a size limit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/IoError.h"

namespace platform {

// Throws IoError (NotFound for a folder or no file, Unreadable, TooLarge) with `subject` as its subject;
// nothing else escapes it.
std::vector<uint8_t> readFileBytes(const std::filesystem::path& file, uint64_t maxBytes,
                                   const std::string& subject);

}  // namespace platform
