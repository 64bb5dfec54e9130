// Images of both options screens: text panels, cancel and confirm, choice boxes and check marks.
#pragma once

#include <string_view>

#include "RSC/cBitmap.h"

namespace moa {

// Numbers count from 1; any other number or state letter yields an empty handle.
class RoptionIMG {
 public:
  static constexpr const char* kTable = "RoptionIMG";

  // 1..2: the text panel of the primary and of the infant options screen.
  static cBitmap getStatic(unsigned n);
  // 1..4, "N" or "C": cancel, confirm, and the two choice boxes whose "C" images are the check marks.
  static cBitmap getButton(int n, std::string_view state = "N");
};

}  // namespace moa
