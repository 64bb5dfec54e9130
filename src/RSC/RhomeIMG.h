// Images of both home screens: the tag image and the thirteen menu buttons.
#pragma once

#include <string_view>

#include "RSC/cBitmap.h"

namespace moa {

// Numbers count from 1; any other number or state letter yields an empty handle.
class RhomeIMG {
 public:
  static constexpr const char* kTable = "RhomeIMG";

  // 1: the tag image over the buttons.
  static cBitmap getStatic(int n);
  // 1..13, "N", "C" or "D": the menu button with the n-th letter (mnuA .. mnuM).
  static cBitmap getButton(int n, std::string_view state = "N");
};

}  // namespace moa
