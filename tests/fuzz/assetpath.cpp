// Packaged asset paths (from books, modules and code): normalised and resolved inside an asset root.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/io/AssetFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path root = [] {
    fs::path p = fs::temp_directory_path() / "moa-fuzz-assets";
    fs::create_directories(p / "books");
    return p;
  }();
  // Built once and shared by every input, after root, which its constructor needs.
  static const platform::AssetFiles files(root);
  std::string_view path(reinterpret_cast<const char*>(data), size);
  try {
    std::string rel = platform::AssetFiles::normalise(path);
    // What survives normalising names a place inside the root.
    if (!rel.empty() && rel.front() == '/') __builtin_trap();
    // The input may hold NUL bytes anywhere, since path carries its own length. One that got
    // through would cut the name short wherever it is used as a C string.
    if (rel.find('\\') != std::string::npos || rel.find('\0') != std::string::npos) __builtin_trap();
    // Walking the path compares whole components, so a name such as "a..b" passes while "a/../b"
    // traps.
    for (const auto& part : fs::path(rel)) {
      if (part == "..") __builtin_trap();
    }
  } catch (const platform::IoError& e) {
    if (e.kind() != platform::IoError::Kind::Rejected) __builtin_trap();
  }
  try {
    fs::path real = files.resolve(path);
    // Compares component by component, so a sibling folder whose name merely starts with the
    // root's name does not count as inside. Reaching the root's end means that all of it is a
    // prefix of real.
    auto inside = std::mismatch(files.root().begin(), files.root().end(), real.begin(), real.end());
    if (inside.first != files.root().end()) __builtin_trap();
  } catch (const platform::IoError&) {
  }
  (void)files.exists(path);
  return 0;
}
