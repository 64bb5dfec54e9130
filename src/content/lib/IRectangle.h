// A rectangle behind an interface: readable and writable x, y, width and height.
#pragma once

#include "platform/display/Geometry.h"

namespace moa::rklib {

class IRectangle {
 public:
  virtual ~IRectangle() = default;
  virtual double x() const = 0;
  virtual double y() const = 0;
  virtual double width() const = 0;
  virtual double height() const = 0;
  virtual void setX(double v) = 0;
  virtual void setY(double v) = 0;
  virtual void setWidth(double v) = 0;
  virtual void setHeight(double v) = 0;
  virtual platform::Rect getRectangle() const = 0;
  virtual void setByRectangle(const IRectangle& other) = 0;
};

}  // namespace moa::rklib
