// Images of the key-video screen: the tile tag, the play button and the five thumbnail tiles.
#pragma once

#include <string_view>

#include "RSC/cBitmap.h"

namespace moa {

// Numbers count from 1; any other number or state letter yields an empty handle.
class RkeyIMG {
 public:
  static constexpr const char* kTable = "RkeyIMG";

  // 1: the tag image on each thumbnail tile.
  static cBitmap getStatic(int n);
  // 1..7, no state: the play button normal and pressed, then the tiles of key videos 1..5.
  static cBitmap getButton(int n);
};

}  // namespace moa
