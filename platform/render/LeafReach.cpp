/*
 * Maps a leaf's local box through the matrix, rounds it out to whole pixels and widens it on all
 * sides by a margin that depends on the kind of leaf.
 */
#include "platform/render/LeafReach.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace platform {

IRect leafReach(const DisplayObject& leaf, const Matrix& m) {
  Rect local;
  double lines = 0;  // the thickest line, on the output
  bool text = false;
  if (auto* b = dynamic_cast<const Bitmap*>(&leaf)) {
    if (!b->bitmapData()) return {};
    local = Rect{0, 0, double(b->bitmapData()->width()), double(b->bitmapData()->height())};
  } else if (auto* s = dynamic_cast<const Shape*>(&leaf)) {
    local = s->contentBounds();
    for (const ShapeItem& item : s->items()) {
      if (item.line) lines = std::max(lines, item.line->thickness);
    }
    lines *= std::sqrt(std::fabs(m.determinant()));
  } else if (auto* t = dynamic_cast<const TextField*>(&leaf)) {
    local = Rect{0, 0, t->boxWidth(), t->boxHeight()};
    text = true;
  } else {
    return {};
  }
  const Rect r = m.applyBounds(local);
  const int l = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
  const int w = static_cast<int>(std::ceil(r.right())) - l, h = static_cast<int>(std::ceil(r.bottom())) - top;
  int margin = 2 + static_cast<int>(std::ceil(lines));
  // Ten per cent of the longer side, on each side: a 200 x 20 box gets 2 + 20 = 22 pixels all
  // round.
  if (text) margin += static_cast<int>(std::ceil(0.1 * std::max(w, h)));
  return IRect{l - margin, top - margin, w + 2 * margin, h + 2 * margin};
}

}  // namespace platform
