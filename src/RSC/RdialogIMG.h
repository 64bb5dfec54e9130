// Images of the dialogs by type letter; only type "B", the end-of-book dialog, exists.
#pragma once

#include <string_view>

#include "RSC/cBitmap.h"

namespace moa {

// Numbers count from 1; any other type or number yields an empty handle.
class RdialogIMG {
 public:
  static constexpr const char* kTable = "RdialogIMG";

  // "B" 1: the end-of-book dialog's frame.
  static cBitmap getStatic(std::string_view type, long n);
  // "B" 1: read again, 2: unused, 3: read again pressed, 4: leave.
  static cBitmap getButton(std::string_view type, long n);
};

}  // namespace moa
