#include "platform/assets/SymbolLibrary.h"

#include <algorithm>

#include "platform/assets/ImageFile.h"
#include "platform/io/FileBytes.h"
#include "platform/log/Log.h"

namespace platform {

std::shared_ptr<SymbolLibrary> SymbolLibrary::load(const std::filesystem::path& file, std::string* error) {
  std::vector<uint8_t> bytes;
  try {
    bytes = readFileBytes(file, kMaxFileBytes, file.string());
  } catch (const IoError& e) {
    std::string reason = file.string() + ": cannot be opened (" + e.reason() + ")";
    log::error("assets", "symbol library not loaded: ", reason);
    if (error) *error = reason;
    return nullptr;
  }
  return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file.string(),
               file.parent_path(), error);
}

const Symbol* SymbolLibrary::find(const std::string& symbol) const {
  auto it = symbols_.find(symbol);
  return it == symbols_.end() ? nullptr : &it->second;
}

std::vector<std::string> SymbolLibrary::symbolNames() const {
  std::vector<std::string> names;
  names.reserve(symbols_.size());
  for (auto& [name, s] : symbols_) names.push_back(name);
  return names;
}

BitmapDataPtr SymbolLibrary::bitmapData(const std::string& symbol) const {
  const Symbol* s = find(symbol);
  if (!s || s->kind != Symbol::Kind::Bitmap) return nullptr;
  auto& slot = bitmaps_[symbol];
  if (slot) return slot;
  std::string reason;
  slot = readImageFile(folder_ / s->bitmap.file, &reason);
  if (!slot) {
    log::error("assets", source_, ": bitmap ", symbol, " (", s->bitmap.file, ") not read: ", reason);
    int w = s->bitmap.width > 0 ? s->bitmap.width : 64, h = s->bitmap.height > 0 ? s->bitmap.height : 64;
    slot = std::make_shared<BitmapData>(w, h, 0xFF808080);
  }
  return slot;
}

std::filesystem::path SymbolLibrary::soundFile(const std::string& symbol) const {
  const Symbol* s = find(symbol);
  if (!s || s->kind != Symbol::Kind::Sound) return {};
  return folder_ / s->soundFile;
}

std::vector<std::string> SymbolLibrary::missingFiles() const {
  std::vector<std::string> missing;
  for (auto& [name, s] : symbols_) {
    const std::string* file = s.kind == Symbol::Kind::Bitmap  ? &s.bitmap.file
                              : s.kind == Symbol::Kind::Sound ? &s.soundFile
                                                              : nullptr;
    std::error_code ec;
    if (file && !std::filesystem::is_regular_file(folder_ / *file, ec)) missing.push_back(*file);
  }
  std::sort(missing.begin(), missing.end());
  missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
  return missing;
}

}  // namespace platform
