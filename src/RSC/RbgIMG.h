// Backgrounds and frames of the screens: day pages, key videos, library, shelves, homes, options, popups.
#pragma once

#include <string_view>

#include "RSC/cBitmap.h"

namespace moa {

// Numbers count from 1; any other number or state letter yields an empty handle.
class RbgIMG {
 public:
  static constexpr const char* kTable = "RbgIMG";

  // 1..13: day pages 1..4 (5 and 6 repeat 3 and 4), key videos, library tab pages, shelf panels, picture
  // page.
  static cBitmap getBG(int n);
  // 1..5: the infant and primary home frames, the options frame, the infant and primary exit popups.
  static cBitmap getWND(int n);
};

}  // namespace moa
