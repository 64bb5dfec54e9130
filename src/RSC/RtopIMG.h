// Top-bar buttons: home, an unused one, close and back.
#pragma once

#include <string_view>

#include "RSC/cBitmap.h"

namespace moa {

// Numbers count from 1; any other number or state letter yields an empty handle.
class RtopIMG {
 public:
  static constexpr const char* kTable = "RtopIMG";

  // 1..4, "N", "C" or "D".
  static cBitmap getButton(int n, std::string_view state = "N");
};

}  // namespace moa
