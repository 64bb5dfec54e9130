// Images of the library and its eight shelves: tabs, titles, icons, badges, buttons and covers.
#pragma once

#include <string_view>

#include "RSC/cBitmap.h"

namespace moa {

// Numbers count from 1; any other number or state letter yields an empty handle.
class RlibraryIMG {
 public:
  static constexpr const char* kTable = "RlibraryIMG";

  // 1..19: selected tabs, shelf titles, second titles, icons and shelf H's second icon.
  static cBitmap getStatic(int n);
  // 1..2: the cover badge, and a tag no screen shows.
  static cBitmap getTag(int n);
  // 1..11, "N", "C" or "D": tab buttons, shelf buttons and the tag button under a cover.
  static cBitmap getButton(int n, std::string_view state = "N");
  // The cover of item n of a shelf: shelves 1..4 (A..D) have 3 items, shelves 5..8 (E..H) 6.
  static cBitmap getUnit(unsigned shelf, int n);
};

}  // namespace moa
