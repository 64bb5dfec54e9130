// Lookup rules shared by the image tables: numbers from 1, state letters "N", "C" and "D".
#pragma once

#include <string>
#include <string_view>

#include "RSC/cBitmap.h"

namespace moa::table {

// The index of a state letter: "N" 0, "C" 1, "D" 2 (only when the table has disabled images); -1 for
// any other text.
int state(std::string_view letter, bool withDisabled);

// Entry n (from 1) of a list of asset names, or an empty handle outside the list.
template <std::size_t N>
cBitmap entry(const char* tableName, const char* const (&names)[N], long n) {
  if (n < 1 || n > static_cast<long>(N)) return {};
  return cBitmap(tableName, names[n - 1]);
}

// The button image "bmp_<n><state>" of a table whose buttons number 1..count.
cBitmap button(const char* tableName, long n, long count, std::string_view letter, bool withDisabled);

}  // namespace moa::table
