// Images of both exit popups: the exit and sign-up buttons, alike until pressed.
#pragma once

#include <string_view>

#include "RSC/cBitmap.h"

namespace moa {

// Numbers count from 1; any other number or state letter yields an empty handle.
class RpopupIMG {
 public:
  static constexpr const char* kTable = "RpopupIMG";

  // 1..2, "N" or "C": the exit button and the sign-up button (both share one normal image).
  static cBitmap getButton(int n, std::string_view state = "N");
};

}  // namespace moa
