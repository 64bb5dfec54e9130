/*
 * Checks button numbers and state letters and builds the asset name from them.
 */
#include "RSC/cTable.h"

namespace moa::table {

int state(std::string_view letter, bool withDisabled) {
  if (letter == "N") return 0;
  if (letter == "C") return 1;
  if (letter == "D" && withDisabled) return 2;
  return -1;
}

cBitmap button(const char* tableName, long n, long count, std::string_view letter, bool withDisabled) {
  if (n < 1 || n > count || state(letter, withDisabled) < 0) return {};
  // Number 3 with "C" gives "bmp_3C"; the letter was checked above.
  return cBitmap(tableName, "bmp_" + std::to_string(n) + std::string(letter));
}

}  // namespace moa::table
