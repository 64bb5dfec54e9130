// Images of the day pages: the edge images, each page's tiles and its highlight.
#pragma once

#include <string_view>

#include "RSC/cBitmap.h"

namespace moa {

// Numbers count from 1; any other number or state letter yields an empty handle.
class RcontentIMG {
 public:
  static constexpr const char* kTable = "RcontentIMG";

  // 1..2: the left and the right edge image.
  static cBitmap getStatic(int n);
  // Tile n of a day page: page 1 has 8 tiles, pages 2..4 have 6.
  static cBitmap getButton(unsigned page, int n);
  // The highlight of a day page's marked tile: pages 1..4, n 1.
  static cBitmap getPoint(unsigned page, int n);
};

}  // namespace moa
