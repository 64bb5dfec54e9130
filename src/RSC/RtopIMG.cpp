/*
 * Answers top-bar numbers 1 to 4 with three-state button handles.
 */
#include "RSC/RtopIMG.h"

#include "RSC/cTable.h"

namespace moa {

cBitmap RtopIMG::getButton(int n, std::string_view state) {
  return table::button(kTable, n, 4, state, true);
}

}  // namespace moa
