// Fuzz input as a command line: the pieces between NUL bytes, one argument each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace moa::test {

// Every piece, the empty ones too: n NUL bytes give n + 1 pieces.
inline std::vector<std::string> piecesAtNul(std::string_view text) {
  std::vector<std::string> pieces;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\0', start);
    if (end == std::string_view::npos) end = text.size();
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace moa::test
