/*
 * Maps a type and a number to a bitmap handle; the type is tested first, so a wrong one is empty
 * whatever the number.
 */
#include "RSC/RdialogIMG.h"

#include "RSC/cTable.h"

namespace moa {

cBitmap RdialogIMG::getStatic(std::string_view type, long n) {
  static const char* const names[] = {"B_static_1"};
  if (type != "B") return {};
  return table::entry(kTable, names, n);
}

cBitmap RdialogIMG::getButton(std::string_view type, long n) {
  static const char* const names[] = {"B_button_1", "B_button_2", "B_button_3", "B_button_4"};
  if (type != "B") return {};
  return table::entry(kTable, names, n);
}

}  // namespace moa
