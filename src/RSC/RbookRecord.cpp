/*
 * Checks base names, parses segment times and joins book paths; unfit text gives false or 0, not
 * an exception.
 */
#include "RSC/RbookRecord.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace moa {

bool isBookName(std::string_view name) {
  if (name.empty()) return false;
  for (char ch : name) {
    const bool ok =
        (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
    if (!ok) return false;
  }
  return true;
}

int64_t bookMs(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return 0;
  double value = 0;
  // The number must reach the end of the text: "1500.7" gives 1500, while "1e3" and "12ms" stop
  // short and give 0.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0) return 0;
  // Casting a double beyond the range of int64_t is undefined; this bound also stays below 2^53,
  // where doubles still hold every whole number.
  if (value >= 9.0e15) return 0;
  return static_cast<int64_t>(value);
}

std::string bookFilePath(std::string_view folder, std::string_view name, std::string_view extension) {
  std::string path;
  path.reserve(folder.size() + name.size() + extension.size());
  path.append(folder).append(name).append(extension);
  return path;
}

}  // namespace moa
