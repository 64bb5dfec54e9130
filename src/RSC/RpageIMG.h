// Images of the reader's bars: the narration bar's and the close tab's frames and buttons.
#pragma once

#include "RSC/cBitmap.h"

namespace moa {

// Numbers count from 1; there is no state letter. A number outside the table yields an empty handle.
class RpageIMG {
 public:
  static constexpr const char* kTable = "RpageIMG";

  // 1: narration bar frame, 2: unused, 3: close tab frame.
  static cBitmap getStatic(long n);
  // 1..4: previous, next, play, pause; 5, 6: the bar's inert images; 7: close; 8: unused.
  static cBitmap getButton(long n);
};

}  // namespace moa
