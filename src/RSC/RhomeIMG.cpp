/*
 * Answers image numbers with handles, from a name list or from number plus state letter.
 */
#include "RSC/RhomeIMG.h"

#include "RSC/cTable.h"

namespace moa {

cBitmap RhomeIMG::getStatic(int n) {
  static const char* const names[] = {"bmp_A"};
  return table::entry(kTable, names, n);
}

cBitmap RhomeIMG::getButton(int n, std::string_view state) {
  return table::button(kTable, n, 13, state, true);
}

}  // namespace moa
