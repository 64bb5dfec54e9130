/*
 * Turns page and tile numbers into bitmap handles by range check and name; no image is read here.
 */
#include "RSC/RcontentIMG.h"

#include "RSC/cTable.h"

namespace moa {

cBitmap RcontentIMG::getStatic(int n) {
  static const char* const names[] = {"bmpA", "bmpB"};
  return table::entry(kTable, names, n);
}

cBitmap RcontentIMG::getButton(unsigned page, int n) {
  if (page < 1 || page > 4) return {};
  int tiles = page == 1 ? 8 : 6;
  if (n < 1 || n > tiles) return {};
  // Page 3, tile 2 gives "bmpC_2".
  return cBitmap(kTable, std::string("bmp") + static_cast<char>('A' + page - 1) + "_" + std::to_string(n));
}

cBitmap RcontentIMG::getPoint(unsigned page, int n) {
  // The digit is the marked tile's number, one more than Spec::marked in Mbody.cpp.
  static const char* const names[] = {"bmpA_4_", "bmpB_2_", "bmpC_3_", "bmpD_2_"};
  if (n != 1) return {};
  return table::entry(kTable, names, static_cast<long>(page));
}

}  // namespace moa
