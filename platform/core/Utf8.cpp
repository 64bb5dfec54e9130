/*
 * Decodes one UTF-8 sequence: the lead byte sets the length, continuation bytes add six bits each,
 * and the finished value is then checked.
 */
#include "platform/core/Utf8.h"

#include <cstdint>

namespace platform {

size_t utf8SequenceLength(std::string_view s, size_t at, char32_t* codePoint) {
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const unsigned char c = b[at];
  size_t len;
  uint32_t cp;
  if (c < 0x80) {
    if (codePoint) *codePoint = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  // Subtracting avoids overflow, and needs `at` to be inside `s`.
  if (len > s.size() - at) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((b[at + k] & 0xC0) != 0x80) return 0;
    // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (b[at + k] & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF.
  const bool bad = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF;
  if (bad) return 0;
  // Written only on success; a failed call leaves the caller's variable alone.
  if (codePoint) *codePoint = cp;
  return len;
}

}  // namespace platform
