/*
 * Answers numbers for the library's images with handles, from name lists, the shared button rule
 * or a shelf letter built on the spot.
 */
#include "RSC/RlibraryIMG.h"

#include "RSC/cTable.h"

namespace moa {

cBitmap RlibraryIMG::getStatic(int n) {
  static const char* const names[] = {"bmp_A", "bmp_B", "bmp_C", "bmp_D", "bmp_E", "bmp_F", "bmp_G",
                                      "bmp_H", "bmp_I", "bmp_J", "bmp_K", "bmp_L", "bmp_M", "bmp_N",
                                      "bmp_O", "bmp_P", "bmp_Q", "bmp_R", "bmp_S"};
  return table::entry(kTable, names, n);
}

cBitmap RlibraryIMG::getTag(int n) {
  // Number 1 gives "bmp_0", number 2 "bmp_1".
  static const char* const names[] = {"bmp_0", "bmp_1"};
  return table::entry(kTable, names, n);
}

cBitmap RlibraryIMG::getButton(int n, std::string_view state) {
  return table::button(kTable, n, 11, state, true);
}

cBitmap RlibraryIMG::getUnit(unsigned shelf, int n) {
  if (shelf < 1 || shelf > 8) return {};
  // Shelf 5, item 6 gives "bmpE_6", while shelf 4, item 4 is past its three covers and gives an
  // empty handle.
  int items = shelf <= 4 ? 3 : 6;
  if (n < 1 || n > items) return {};
  return cBitmap(kTable, std::string("bmp") + static_cast<char>('A' + shelf - 1) + "_" + std::to_string(n));
}

}  // namespace moa
