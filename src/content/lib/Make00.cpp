/*
 * Turns a number into text, padded by its floor: 9.5 gives "09.5".
 */
#include "content/lib/Make00.h"

#include <cmath>

#include "platform/core/Value.h"

namespace moa::tslib {

std::string Make00(double value) {
  std::string text = platform::Value(value).text();
  return std::floor(value) <= 9 ? "0" + text : text;
}

}  // namespace moa::tslib
