/*
 * Answers numbers for the options images with handles.
 */
#include "RSC/RoptionIMG.h"

#include "RSC/cTable.h"

namespace moa {

cBitmap RoptionIMG::getStatic(unsigned n) {
  static const char* const names[] = {"bmp_A", "bmp_B"};
  return table::entry(kTable, names, static_cast<long>(n));
}

cBitmap RoptionIMG::getButton(int n, std::string_view state) {
  // With disabled images switched off, "D" gives an empty handle.
  return table::button(kTable, n, 4, state, false);
}

}  // namespace moa
