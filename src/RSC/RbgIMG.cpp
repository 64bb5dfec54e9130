/*
 * Maps a picture number to a name in a fixed list and fetches that entry of the table.
 */
#include "RSC/RbgIMG.h"

#include "RSC/cTable.h"

namespace moa {

cBitmap RbgIMG::getBG(int n) {
  static const char* const names[] = {"bmp_1", "bmp_2", "bmp_3",  "bmp_4",  "bmp_3",  "bmp_4", "bmp_7",
                                      "bmp_8", "bmp_9", "bmp_10", "bmp_11", "bmp_12", "bmp_13"};
  return table::entry(kTable, names, n);
}

cBitmap RbgIMG::getWND(int n) {
  // ExitPopup asks for 4 (bmp_D) or 5 (bmp_E).
  static const char* const names[] = {"bmp_A", "bmp_B", "bmp_C", "bmp_D", "bmp_E"};
  return table::entry(kTable, names, n);
}

}  // namespace moa
