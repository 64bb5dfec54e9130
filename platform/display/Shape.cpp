/*
 * Records shapes as a list of items and answers bounds and hit queries from that list. Fill and
 * line calls change just the pen state, which add() copies into the next item, so they must come
 * before the draw call they style. Adding an item or clearing the list reports a change through
 * changed().
 */
#include "platform/display/Shape.h"

#include <cmath>

namespace platform {

void Shape::beginFill(uint32_t rgb, double alpha) {
  filling_ = true;
  fill_ = rgb;
  fillAlpha_ = alpha;
}
void Shape::endFill() { filling_ = false; }
void Shape::lineStyle(double thickness, uint32_t rgb, double alpha) { line_ = LineStyle{thickness, rgb, alpha}; }
void Shape::noLine() { line_.reset(); }

// The item takes a snapshot of the pen, so later style calls leave it as it is.
void Shape::add(ShapeItem::Type type, Rect r, double radius) {
  ShapeItem item;
  item.type = type;
  item.rect = r;
  item.cornerRadius = radius;
  item.filled = filling_;
  item.fillColor = fill_;
  item.fillAlpha = fillAlpha_;
  item.line = line_;
  items_.push_back(item);
  changed();
}

void Shape::drawRect(double x, double y, double w, double h) { add(ShapeItem::Type::Rect, {x, y, w, h}, 0); }
void Shape::drawRoundRect(double x, double y, double w, double h, double r) {
  add(ShapeItem::Type::RoundRect, {x, y, w, h}, r);
}
void Shape::drawEllipse(double x, double y, double w, double h) { add(ShapeItem::Type::Ellipse, {x, y, w, h}, 0); }

void Shape::clear() {
  items_.clear();
  filling_ = false;
  line_.reset();
  changed();
}

Rect Shape::contentBounds() const {
  Rect r;
  for (auto& i : items_) {
    Rect b = i.rect;
    if (i.line) {
      // The stroke is centred on the outline, so half its thickness lies outside: thickness 4 on a
      // 10 wide rectangle gives a width of 14.
      double h = i.line->thickness / 2;
      b = Rect{b.x - h, b.y - h, b.width + 2 * h, b.height + 2 * h};
    }
    r = r.united(b);
  }
  return r;
}

bool Shape::hitContent(Point p) const {
  for (auto& i : items_) {
    const Rect& r = i.rect;
    // This also rejects empty rectangles, so the ellipse case below never divides by a zero
    // radius.
    if (!r.contains(p.x, p.y)) continue;
    switch (i.type) {
      case ShapeItem::Type::Rect:
        return true;
      case ShapeItem::Type::Ellipse: {
        double rx = r.width / 2, ry = r.height / 2;
        double dx = (p.x - (r.x + rx)) / rx, dy = (p.y - (r.y + ry)) / ry;
        if (dx * dx + dy * dy <= 1) return true;
        break;
      }
      case ShapeItem::Type::RoundRect: {
        // The stored value is halved: 20 gives a corner radius of 10. The cap at half of each side
        // keeps the clamp limits below in order.
        double rad = std::min({i.cornerRadius / 2, r.width / 2, r.height / 2});
        // The nearest point of the inner rectangle. Away from the corners at least one of dx and
        // dy is 0, so the distance test there passes.
        double cx = std::clamp(p.x, r.x + rad, r.right() - rad);
        double cy = std::clamp(p.y, r.y + rad, r.bottom() - rad);
        double dx = p.x - cx, dy = p.y - cy;
        if (dx * dx + dy * dy <= rad * rad) return true;
        break;
      }
    }
  }
  return false;
}

}  // namespace platform
