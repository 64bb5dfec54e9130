// Two-digit number text: "0" in front of a number whose whole part is 9 or less.
#pragma once

#include <string>

namespace moa::tslib {

// 5 -> "05", 10 -> "10", 100 -> "100".
std::string Make00(double value);

}  // namespace moa::tslib
