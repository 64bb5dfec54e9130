/*
 * Computes a fit-inside transform, a centring offset and the crossings of lines and segments, each
 * from its arguments alone.
 */
#include "content/lib/GeomUtil.h"

#include <algorithm>
#include <cmath>

namespace moa::rklib {

using platform::Point;
using platform::Rect;

platform::Matrix GeomUtil::getScaledMatrix(const Rect& inner, const Rect& outer, platform::Matrix* reuse) {
  // The smaller ratio keeps both sides inside: 200 x 100 in 400 x 400 gives min(2, 4) = 2, a 400 x
  // 200 result and offsets 0 and 100.
  double s = std::min(outer.width / inner.width, outer.height / inner.height);
  platform::Matrix m{s, 0, 0, s, (outer.width - inner.width * s) / 2, (outer.height - inner.height * s) / 2};
  if (reuse) {
    *reuse = m;
    return *reuse;
  }
  return m;
}

Point GeomUtil::getCenterWith2Rect(const Rect& outer, const Rect& inner) {
  return Point{(outer.width - inner.width) / 2, (outer.height - inner.height) / 2};
}

std::optional<Point> GeomUtil::getLineIntersectPoint(Point a1, Point a2, Point b1, Point b2) {
  double d = (a1.x - a2.x) * (b1.y - b2.y) - (a1.y - a2.y) * (b1.x - b2.x);
  double ca = a1.x * a2.y - a1.y * a2.x;
  double cb = b1.x * b2.y - b1.y * b2.x;
  Point p{(ca * (b1.x - b2.x) - (a1.x - a2.x) * cb) / d, (ca * (b1.y - b2.y) - (a1.y - a2.y) * cb) / d};
  // A zero determinant gives infinities or NaN: parallel lines have no crossing.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  return p;
}

std::optional<Point> GeomUtil::getSegmentIntersectPoint(Point a1, Point a2, Point b1, Point b2) {
  double rx = a2.x - a1.x, ry = a2.y - a1.y;
  double sx = b2.x - b1.x, sy = b2.y - b1.y;
  double den = rx * sy - ry * sx;
  double qx = b1.x - a1.x, qy = b1.y - a1.y;
  // t and s are the fractions along a1-a2 and b1-b2. (0,0)-(4,4) against (0,4)-(4,0) gives den -32
  // and both numerators -16, so t = s = 0.5 and the point is (2,2).
  double tNum = qx * sy - qy * sx;
  double sNum = qx * ry - qy * rx;
  if (tNum == 0 && sNum == 0) return std::nullopt;  // collinear
  if (den == 0) return std::nullopt;                // parallel
  double t = tNum / den, s = sNum / den;
  // Both ends are included, so a crossing exactly on an endpoint counts.
  if (t < 0 || t > 1 || s < 0 || s > 1) return std::nullopt;
  return Point{a1.x + t * rx, a1.y + t * ry};
}

}  // namespace moa::rklib
