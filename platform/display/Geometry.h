// Points, rectangles, affine matrices and colour transforms of the display tree.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

// Value types for 2D geometry and colour, with arithmetic that returns new values and changes no
// operand. Matrices and colour transforms compose with operator*, where the right-hand operand
// acts first, so a chain from parent to child reads left to right. Rectangles use half-open edges
// and treat a width or height of zero or less as empty. A matrix carries points and boxes between
// spaces, and its inverse carries them back.
struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  // The right and bottom edges are outside: x 0 with width 10 holds 0 and 9.5 but not 10, so two
  // adjoining rectangles never both claim a point.
  bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
  // Touching is not overlapping: 0..10 and 10..20 do not intersect.
  bool intersects(const Rect& o) const {
    return !isEmpty() && !o.isEmpty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  // The smallest rectangle holding both; an empty rectangle adds nothing.
  Rect united(const Rect& o) const {
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return Rect{l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  Rect intersected(const Rect& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Disjoint or merely touching inputs give the default rectangle at 0,0, so the position of an
    // empty result means nothing.
    if (r <= l || b <= t) return Rect{};
    return Rect{l, t, r - l, b - t};
  }
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// | a c tx |
// | b d ty |
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translation(double x, double y) { return Matrix{1, 0, 0, 1, x, y}; }
  // Scale, then rotate (degrees, clockwise on screen), then translate: a display object's local matrix.
  static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    double r = rotationDeg * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    // Exactly 0 gets exact factors. 360 goes through sine, which leaves a tiny remainder in b and
    // c, so isIdentity() is false for it.
    if (rotationDeg == 0) cs = 1, sn = 0;
    return Matrix{cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
  }
  Point apply(Point p) const { return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this applied after `inner`: (this * inner)(p) == this(inner(p)).
  Matrix operator*(const Matrix& m) const {
    // With this moving by 10 and `m` scaling by 2, x = 3 becomes 6 and then 16. Swapping the
    // operands would give 26.
    return Matrix{a * m.a + c * m.b,  b * m.a + d * m.b,  a * m.c + c * m.d,
                  b * m.c + d * m.d,  a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  double determinant() const { return a * d - b * c; }
  Matrix inverted() const {
    double det = determinant();
    // A zero determinant (a scale of 0, for example) has no inverse. The all-zero matrix avoids
    // the division and sends every point to 0,0.
    if (det == 0) return Matrix{0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The inverse shift is the old one passed through the inverse linear part and negated: scale 2
    // with tx 10 gives 0.5 and -5, taking 16 back to 3.
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The axis-aligned box of the transformed rectangle.
  Rect applyBounds(const Rect& r) const {
    if (r.isEmpty()) return Rect{};
    // Rotation can make any corner the extreme one, so all four are needed. A 10 by 20 box at 0,0
    // turned by 90 degrees spans x -20..0 and y 0..10.
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), bb = std::max(bb, q.y);
    return Rect{l, t, rr - l, bb - t};
  }
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

// Per-channel multipliers and offsets (offsets in 0..255), applied as out = in * mul + off.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
  }
  // `inner` applied first, then this.
  ColorTransform operator*(const ColorTransform& in) const {
    ColorTransform o;
    o.redMultiplier = redMultiplier * in.redMultiplier;
    o.greenMultiplier = greenMultiplier * in.greenMultiplier;
    o.blueMultiplier = blueMultiplier * in.blueMultiplier;
    o.alphaMultiplier = alphaMultiplier * in.alphaMultiplier;
    // The inner offset is scaled by the outer multiplier. Inner 0.5 and 100 under outer 2 and 10
    // gives 1 and 210, so 40 becomes 250. Nothing is clamped here.
    o.redOffset = redOffset + redMultiplier * in.redOffset;
    o.greenOffset = greenOffset + greenMultiplier * in.greenOffset;
    o.blueOffset = blueOffset + blueMultiplier * in.blueOffset;
    o.alphaOffset = alphaOffset + alphaMultiplier * in.alphaOffset;
    return o;
  }
  bool operator==(const ColorTransform& o) const {
    return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
           blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
           redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
           alphaOffset == o.alphaOffset;
  }
};

}  // namespace platform
