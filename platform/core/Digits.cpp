/*
 * Checks length and digits before the range, so signs and spaces fail early; "07" gives 0 * 10 + 7
 * = 7.
 */
#include "platform/core/Digits.h"

namespace platform {

namespace {

bool digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool twoDigitsIn(std::string_view text, int low, int high) {
  if (text.size() != 2 || !digit(text[0]) || !digit(text[1])) return false;
  const int value = (text[0] - '0') * 10 + (text[1] - '0');
  return value >= low && value <= high;
}

}  // namespace platform
