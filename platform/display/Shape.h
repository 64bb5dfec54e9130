// A display object of filled vector shapes: rectangles, rounded rectangles and ellipses.
#pragma once

#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

struct LineStyle {
  double thickness = 1;
  uint32_t color = 0x000000;
  double alpha = 1;
};

struct ShapeItem {
  enum class Type { Rect, RoundRect, Ellipse };
  Type type = Type::Rect;
  Rect rect;
  double cornerRadius = 0;  // rounded rectangles
  uint32_t fillColor = 0x000000;
  double fillAlpha = 1;
  bool filled = true;
  std::optional<LineStyle> line;
};

class Shape : public DisplayObject {
 public:
  Shape() : DisplayObject(Kind::Shape) {}

  // Drawing state in the manner of a pen: set fill and line, then add items.
  void beginFill(uint32_t rgb, double alpha = 1);
  void endFill();
  void lineStyle(double thickness, uint32_t rgb = 0, double alpha = 1);
  void noLine();
  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double cornerRadius);
  void drawEllipse(double x, double y, double w, double h);
  void drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }
  void clear();

  const std::vector<ShapeItem>& items() const { return items_; }

  Rect contentBounds() const override;
  bool hitContent(Point local) const override;

 private:
  void add(ShapeItem::Type type, Rect r, double radius);

  std::vector<ShapeItem> items_;
  bool filling_ = false;
  uint32_t fill_ = 0;
  double fillAlpha_ = 1;
  std::optional<LineStyle> line_;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace platform
