// Handle of an embedded shell bitmap: its table folder and asset name, decoded once on first use.
#pragma once

#include <string>
#include <string_view>

#include "platform/display/BitmapData.h"

namespace moa {

// Packaged as "shell/<table>/<name>.png" under the asset root (placeholders from assets/listings/shell.json;
// real art at assets/shell/<table>/<name>.png replaces them). An empty handle (what a lookup outside a
// table gives) names nothing, and a widget given one shows nothing.
class cBitmap {
 public:
  cBitmap() = default;
  cBitmap(std::string table, std::string name) : table_(std::move(table)), name_(std::move(name)) {}

  bool empty() const { return name_.empty(); }
  explicit operator bool() const { return !empty(); }
  const std::string& table() const { return table_; }
  const std::string& name() const { return name_; }
  // The packaged path, "" for an empty handle.
  std::string path() const;

  // The decoded pixels, shared by every image made from this handle; null for an empty handle and, with
  // one log line per path, for a file that is missing or no image.
  platform::BitmapDataPtr data() const;

  bool operator==(const cBitmap& other) const { return table_ == other.table_ && name_ == other.name_; }

  // Drops every decoded bitmap (also done by itself when the asset root changes).
  static void forget();
  // How many paths have been decoded (or found missing) since the last forget.
  static std::size_t cached();

 private:
  std::string table_;
  std::string name_;
};

}  // namespace moa
