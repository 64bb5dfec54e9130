// ZIP archives (picture-book archives): opened from bytes, every entry read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/io/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto zip = platform::ZipArchive::fromBytes(std::vector<uint8_t>(data, data + size), "fuzz.zip");
    for (const auto& name : zip.entryNames()) {
      if (!zip.has(name)) __builtin_trap();
      // Caught per entry, so that one unreadable entry does not keep the later ones from being
      // read. The outer handler takes refusals of the archive as a whole.
      try {
        auto bytes = zip.read(name);
        // An entry of exactly the limit is still accepted.
        if (bytes.size() > platform::ZipArchive::kDefaultMaxEntryBytes) __builtin_trap();
      } catch (const platform::IoError&) {
      }
    }
  } catch (const platform::IoError&) {
  }
  return 0;
}
