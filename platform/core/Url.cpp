/*
 * Judges an address by its prefix and characters alone, without parsing it.
 */
#include "platform/core/Url.h"

#include <algorithm>
#include <cctype>

namespace platform {

bool isHttpUrl(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    }
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

}  // namespace platform
