// A module's symbol library: the symbols of one JSON file, with the bitmaps and sounds it names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Symbol.h"
#include "platform/display/BitmapData.h"

namespace platform {

class SymbolLibrary {
 public:
  // Bounds of one library, far above what any module needs; a library past one is refused.
  struct Limits {
    static constexpr int kFramesPerClip = 100000;
    static constexpr int kFrames = 1000000;  // all clips' frames together
    static constexpr int kChildrenPerClip = 10000;
    static constexpr int kPlacements = 100000;            // all clips' children together
    static constexpr int64_t kPlacementFrames = 4000000;  // each child counted once per frame it spans
    static constexpr int kNesting = 64;                   // clips inside clips, the outermost counted
    static constexpr int64_t kInstances = 50000;          // display objects one instance holds at once
    static constexpr int kBitmapSide = 4096;              // a bitmap's declared width and height
  };
  static constexpr uint64_t kMaxFileBytes = 64ull << 20;

  // Reads and checks a library file. On failure: null, a logged line naming the file and the reason,
  // and the same text in `*error` when given.
  static std::shared_ptr<SymbolLibrary> load(const std::filesystem::path& file, std::string* error = nullptr);
  // The same from JSON text: `source` names it in errors, files resolve against `folder`.
  static std::shared_ptr<SymbolLibrary> parse(std::string_view json, const std::string& source,
                                              const std::filesystem::path& folder,
                                              std::string* error = nullptr);

  // The library's own name ("name" in the file) and its root symbol ("root", may be empty).
  const std::string& name() const { return name_; }
  const std::string& rootSymbol() const { return root_; }
  const std::string& source() const { return source_; }
  const std::filesystem::path& folder() const { return folder_; }

  const Symbol* find(const std::string& symbol) const;
  bool has(const std::string& symbol) const { return find(symbol) != nullptr; }
  std::vector<std::string> symbolNames() const;

  // Pixels of a bitmap symbol, read once and then shared. A file that cannot be read is logged once
  // and stands as a grey placeholder of the declared size. Null for a name that is not a bitmap.
  BitmapDataPtr bitmapData(const std::string& symbol) const;
  // The file of a sound symbol; empty for a name that is not a sound.
  std::filesystem::path soundFile(const std::string& symbol) const;
  // Files named by bitmap and sound symbols that do not exist (relative names, sorted).
  std::vector<std::string> missingFiles() const;

 private:
  friend class LibraryParser;
  std::string name_;
  std::string root_;
  std::string source_;
  std::filesystem::path folder_;
  std::map<std::string, Symbol> symbols_;
  mutable std::map<std::string, BitmapDataPtr> bitmaps_;
};

}  // namespace platform
