/*
 * Static helpers over the display tree, without state of their own: they order and remove
 * children, switch pointer input, place and centre objects, fill rectangles and scale bitmaps.
 * Positions are the x and y an object has in its parent, so comparing or aligning two objects
 * makes sense only when they share that space. The ordering helpers return new lists and leave the
 * container's own order alone, while the others change the object or bitmap passed to them.
 */
#include "content/lib/DisplayUtil.h"

#include <algorithm>
#include <cmath>

#include "content/lib/GeomUtil.h"
#include "platform/log/Log.h"

namespace moa::rklib {

using platform::DisplayObject;
using platform::DisplayObjectPtr;

namespace {

// Objects without a parent get -1 and so sort ahead of those that have one.
int indexInParent(const DisplayObject& o) {
  return o.parent() ? o.parent()->getChildIndex(&o) : -1;
}

double rightEdge(const DisplayObject& o) {
  return o.x() + o.width();
}

int compare(double a, double b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

DisplayUtil::List DisplayUtil::sortByChildIndex(const List& list) {
  List out = list;
  // Indexes are unique only within one parent; for objects of different parents that tie, the
  // stable sort keeps the order of the input.
  std::stable_sort(out.begin(), out.end(), [](const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    return indexInParent(*a) < indexInParent(*b);
  });
  return out;
}

void DisplayUtil::removeChild(const DisplayObjectPtr& object) {
  if (!object || !object->parent()) return;
  object->parent()->removeChild(object.get());
}

void DisplayUtil::enableMouse(platform::Container& container, bool on) {
  container.setMouseEnabled(on);
  container.setMouseChildren(on);
}

bool DisplayUtil::moveToTopDepth(DisplayObject& object) {
  auto* p = object.parent();
  if (!p) return false;
  // The last index is drawn on top; the count includes the object itself, hence the minus one.
  p->setChildIndex(&object, p->numChildren() - 1);
  return true;
}

void DisplayUtil::drawRect(platform::Shape& shape, uint32_t color, double width, double height, double x,
                           double y, double alpha) {
  shape.beginFill(color, alpha);
  shape.drawRect(x, y, width, height);
  shape.endFill();
}

void DisplayUtil::drawBoarder(platform::Shape& shape, uint32_t color, double width, double height,
                              double thickness, double x, double y, double alpha) {
  // Limits the bars to half the shorter side, so opposite bars never overlap. A 10 by 4 rectangle
  // with thickness 3 gets t = 2: top and bottom fill it and the side bars have height 0.
  double t = std::min({thickness, width / 2, height / 2});
  shape.beginFill(color, alpha);
  shape.drawRect(x, y, width, t);                           // top
  shape.drawRect(x, y + height - t, width, t);              // bottom
  // The side bars leave out the corners already covered by top and bottom, so a translucent colour
  // is not laid down twice there.
  shape.drawRect(x, y + t, t, height - 2 * t);              // left
  shape.drawRect(x + width - t, y + t, t, height - 2 * t);  // right
  shape.endFill();
}

void DisplayUtil::drawCenter(const platform::BitmapData& source, platform::BitmapData& target,
                             bool smoothing) {
  // Besides having nothing to draw, an empty source would give the clamps below an upper bound
  // under their lower one.
  if (source.width() <= 0 || source.height() <= 0) return;
  platform::Matrix m =
      GeomUtil::getScaledMatrix(platform::Rect{0, 0, double(source.width()), double(source.height())},
                                platform::Rect{0, 0, double(target.width()), double(target.height())});
  // One scale serves both axes. A 200 by 100 source in a 100 by 100 target has s = 0.5 and is
  // drawn 100 by 50, starting at y = 25.
  const double s = m.a;
  const int x0 = static_cast<int>(std::floor(m.tx)), y0 = static_cast<int>(std::floor(m.ty));
  const int w = static_cast<int>(std::round(source.width() * s)),
            h = static_cast<int>(std::round(source.height() * s));
  auto sample = [&](double sx, double sy) -> uint32_t {
    if (!smoothing) {
      int ix = std::clamp(static_cast<int>(sx), 0, source.width() - 1);
      int iy = std::clamp(static_cast<int>(sy), 0, source.height() - 1);
      return source.getPixel32(ix, iy);
    }
    // Pixel centres lie at half coordinates, so 0.5 comes off before blending the four neighbours.
    // With s = 0.5, target column 0 samples at 1.0, fx is 0.5, and source columns 0 and 1 count
    // equally.
    double fx = std::clamp(sx - 0.5, 0.0, source.width() - 1.0),
           fy = std::clamp(sy - 0.5, 0.0, source.height() - 1.0);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // On the last column or row the neighbour is the pixel itself, which keeps the reads inside
    // the source.
    int jx = std::min(ix + 1, source.width() - 1), jy = std::min(iy + 1, source.height() - 1);
    double ax = fx - ix, ay = fy - iy;
    uint32_t p00 = source.getPixel32(ix, iy), p10 = source.getPixel32(jx, iy);
    uint32_t p01 = source.getPixel32(ix, jy), p11 = source.getPixel32(jx, jy);
    uint32_t out = 0;
    // Blends the four bytes of the colour one by one, alpha in the same way as the others.
    for (int shift = 0; shift < 32; shift += 8) {
      auto c = [&](uint32_t p) { return double((p >> shift) & 0xFF); };
      double top = c(p00) * (1 - ax) + c(p10) * ax, bottom = c(p01) * (1 - ax) + c(p11) * ax;
      auto v = static_cast<uint32_t>(std::lround(top * (1 - ay) + bottom * ay));
      out |= std::min<uint32_t>(v, 255) << shift;
    }
    return out;
  };
  for (int y = 0; y < h; ++y) {
    int ty = y0 + y;
    // Rounding the origin down and the size to nearest can reach past the target's edge; such
    // pixels are skipped.
    if (ty < 0 || ty >= target.height()) continue;
    for (int x = 0; x < w; ++x) {
      int tx = x0 + x;
      if (tx < 0 || tx >= target.width()) continue;
      // Pixels are overwritten, not blended with what the target held, and those outside the
      // scaled image keep their old value.
      target.setPixel32(tx, ty, sample((x + 0.5) / s, (y + 0.5) / s));
    }
  }
  target.markChanged();
}

double DisplayUtil::getAlphaChannel(uint32_t argb) {
  return static_cast<double>((argb >> 24) & 0xFF) / 255.0;
}

void DisplayUtil::removeAllChildAt(platform::Container& container) {
  const int n = container.numChildren();
  // The count is fixed at the start, so children added during the removal are not chased; the
  // second test ends the loop if others vanish meanwhile.
  for (int i = 0; i < n && container.numChildren() > 0; ++i) container.removeChildAt(0);
}

DisplayUtil::List DisplayUtil::getDisplayObjectList(const platform::Container& container) {
  return container.children();
}

std::vector<platform::TextFieldPtr> DisplayUtil::getTextfiledList(const platform::Container& container) {
  std::vector<platform::TextFieldPtr> out;
  // Looks at direct children only, in child order; fields inside nested containers are not found.
  for (const auto& c : container.children()) {
    if (auto t = std::dynamic_pointer_cast<platform::TextField>(c)) {
      platform::log::debug("content", "text field ", t->name());
      out.push_back(t);
    }
  }
  return out;
}

DisplayUtil::List DisplayUtil::getDisplayListOrderByX(const platform::Container& container) {
  List out = container.children();
  // Objects with the same x keep their child order.
  std::stable_sort(out.begin(), out.end(),
                   [](const DisplayObjectPtr& a, const DisplayObjectPtr& b) { return sortByX(*a, *b) < 0; });
  return out;
}

DisplayUtil::List DisplayUtil::getDisplayListOrderByXandWidth(const platform::Container& container) {
  List out = container.children();
  std::stable_sort(out.begin(), out.end(), [](const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    return sortByXandWidth(*a, *b) < 0;
  });
  return out;
}

// Orders by where objects end: x 0 with width 100 ends at 100 and comes after x 50 with width 20,
// which ends at 70.
int DisplayUtil::sortByXandWidth(const DisplayObject& a, const DisplayObject& b) {
  return compare(rightEdge(a), rightEdge(b));
}

int DisplayUtil::sortByX(const DisplayObject& a, const DisplayObject& b) {
  return compare(a.x(), b.x());
}

// Alpha is forced to 1 or 0, so a partial alpha set earlier is lost.
void DisplayUtil::setvisibleAndAlpha(DisplayObject& object, bool visible) {
  object.setVisible(visible);
  object.setAlpha(visible ? 1 : 0);
}

void DisplayUtil::setPosition(DisplayObject& object, double x, double y) {
  object.setPosition(x, y);
}

void DisplayUtil::setPositionToPoint(DisplayObject& object, platform::Point p) {
  object.setPosition(p.x, p.y);
}

void DisplayUtil::setPostionTo(DisplayObject& object, const DisplayObject& other) {
  object.setPosition(other.x(), other.y());
}

platform::Point DisplayUtil::getTargetPoint(const DisplayObject& object) {
  return {object.x(), object.y()};
}

platform::Rect DisplayUtil::getRect(const DisplayObject& object) {
  return {object.x(), object.y(), object.width(), object.height()};
}

void DisplayUtil::setCenter(DisplayObject& object, const DisplayObject& target, Center mode) {
  platform::Rect t = getRect(target);
  // The mode names the axis that moves: X leaves y alone, Y leaves x alone. A 50 wide object over
  // a target at x 100 with width 200 lands at 100 + 150 / 2 = 175.
  if (mode != Center::Y) object.setX(t.x + (t.width - object.width()) / 2);
  if (mode != Center::X) object.setY(t.y + (t.height - object.height()) / 2);
}

// Same arithmetic as setCenter(), for things that offer only the IRectangle accessors.
void DisplayUtil::setCenter2(IRectangle& object, const IRectangle& target, Center mode) {
  if (mode != Center::Y) object.setX(target.x() + (target.width() - object.width()) / 2);
  if (mode != Center::X) object.setY(target.y() + (target.height() - object.height()) / 2);
}

void DisplayUtil::setScale(DisplayObject& object, double scale) {
  object.setScale(scale);
}

}  // namespace moa::rklib
