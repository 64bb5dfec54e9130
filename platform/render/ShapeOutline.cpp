/*
 * Turns a shape item into a convex polygon by sampling its curves at even angles;
 * outlineCurveRadius supplies the corner radius that fits the grown or shrunk rectangle.
 */
#include "platform/render/ShapeOutline.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::vector<Point> shapeOutline(const ShapeItem& item, double grow, int perQuarter, bool round) {
  std::vector<Point> out;
  const Rect& r = item.rect;
  double l = r.x - grow, t = r.y - grow, rr = r.right() + grow, b = r.bottom() + grow;
  // Shrinking by half a side or more leaves nothing: a width of 10 with grow -5 gives no points.
  if (rr - l <= 0 || b - t <= 0) return out;
  perQuarter = std::max(1, perQuarter);
  if (item.type == ShapeItem::Type::Ellipse) {
    double cx = (r.x + r.right()) / 2, cy = (r.y + r.bottom()) / 2;
    double rx = (rr - l) / 2, ry = (b - t) / 2;
    int n = 4 * perQuarter;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
      double a = 2 * M_PI * i / n;
      out.push_back(Point{cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return out;
  }
  if (item.type != ShapeItem::Type::RoundRect && !round) {
    out = {{l, t}, {rr, t}, {rr, b}, {l, b}};
    return out;
  }
  double rg = outlineCurveRadius(item, grow, round);
  // Corner centres, each with its quarter turn, clockwise from the top right.
  const Point centres[4] = {{rr - rg, t + rg}, {rr - rg, b - rg}, {l + rg, b - rg}, {l + rg, t + rg}};
  out.reserve(4 * (perQuarter + 1));
  // Each corner emits perQuarter + 1 points even at radius 0, where they coincide, so a line's
  // outer and inner rings keep equal counts.
  for (int c = 0; c < 4; ++c) {
    double start = -M_PI / 2 + c * M_PI / 2;
    for (int i = 0; i <= perQuarter; ++i) {
      double a = start + (M_PI / 2) * i / perQuarter;
      out.push_back(Point{centres[c].x + rg * std::cos(a), centres[c].y + rg * std::sin(a)});
    }
  }
  return out;
}

double outlineCurveRadius(const ShapeItem& item, double grow, bool round) {
  const Rect& r = item.rect;
  double w = r.width + 2 * grow, h = r.height + 2 * grow;
  if (w <= 0 || h <= 0) return 0;
  if (item.type == ShapeItem::Type::Ellipse) return std::max(w, h) / 2;
  double rad = 0;
  if (item.type == ShapeItem::Type::RoundRect) {
    // cornerRadius counts as a diameter: 20 on a 100 by 12 box gives min(10, 50, 6) = 6.
    rad = std::min({item.cornerRadius / 2, r.width / 2, r.height / 2});
  } else if (!round) {
    return 0;
  }
  // A square corner with grow -3 clamps to 0, so a line's inner ring stays sharp.
  return std::clamp(rad + grow, 0.0, std::min(w, h) / 2);
}

}  // namespace platform
