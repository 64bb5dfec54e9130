/*
 * Picks a name list by state letter, then the entry by number: 2 gives "bmp_1N" normal but
 * "bmp_2C" pressed.
 */
#include "RSC/RpopupIMG.h"

#include "RSC/cTable.h"

namespace moa {

cBitmap RpopupIMG::getButton(int n, std::string_view state) {
  static const char* const normal[] = {"bmp_1N", "bmp_1N"};
  static const char* const pressed[] = {"bmp_1C", "bmp_2C"};
  switch (table::state(state, false)) {
    case 0:
      return table::entry(kTable, normal, n);
    case 1:
      return table::entry(kTable, pressed, n);
    default:
      return {};
  }
}

}  // namespace moa
