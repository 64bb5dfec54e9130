/*
 * Answers numbers for the reader's bar images with handles from two fixed lists, where position
 * alone decides: button 4 is the fourth name, "button_4".
 */
#include "RSC/RpageIMG.h"

#include "RSC/cTable.h"

namespace moa {

cBitmap RpageIMG::getStatic(long n) {
  static const char* const names[] = {"static_A", "static_B", "static_C"};
  return table::entry(kTable, names, n);
}

cBitmap RpageIMG::getButton(long n) {
  static const char* const names[] = {"button_1", "button_2", "button_3", "button_4",
                                      "button_5", "button_6", "button_7", "button_8"};
  return table::entry(kTable, names, n);
}

}  // namespace moa
