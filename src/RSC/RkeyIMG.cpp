/*
 * Answers image numbers with handles from two name lists.
 */
#include "RSC/RkeyIMG.h"

#include "RSC/cTable.h"

namespace moa {

cBitmap RkeyIMG::getStatic(int n) {
  static const char* const names[] = {"bmp_A"};
  return table::entry(kTable, names, n);
}

cBitmap RkeyIMG::getButton(int n) {
  // Names start at 0, numbers at 1: 7 gives "bmp_6".
  static const char* const names[] = {"bmp_0", "bmp_1", "bmp_2", "bmp_3", "bmp_4", "bmp_5", "bmp_6"};
  return table::entry(kTable, names, n);
}

}  // namespace moa
