// Display-tree helpers: ordering, removal, pointer switches, drawing rectangles, centring.
#pragma once

#include <cstdint>
#include <vector>

#include "content/lib/IRectangle.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace moa::rklib {

class DisplayUtil {
 public:
  enum class Center { Both, X, Y };
  using List = std::vector<platform::DisplayObjectPtr>;

  // A copy ordered by each object's index in its parent.
  static List sortByChildIndex(const List& list);
  // Nothing without an object or a parent.
  static void removeChild(const platform::DisplayObjectPtr& object);
  static void enableMouse(platform::Container& container, bool on);
  // False when the object has no parent.
  static bool moveToTopDepth(platform::DisplayObject& object);
  static void drawRect(platform::Shape& shape, uint32_t color, double width, double height, double x = 0,
                       double y = 0, double alpha = 1);
  // A frame `thickness` wide along the inside of the rectangle, as four bars.
  static void drawBoarder(platform::Shape& shape, uint32_t color, double width, double height,
                          double thickness = 1, double x = 0, double y = 0, double alpha = 1);
  // Draws `source` into `target`, scaled to fit inside it and centred.
  static void drawCenter(const platform::BitmapData& source, platform::BitmapData& target,
                         bool smoothing = true);
  // The alpha byte of an ARGB colour as a fraction of 255.
  static double getAlphaChannel(uint32_t argb);
  // Removes the first child as many times as there were children at the start.
  static void removeAllChildAt(platform::Container& container);
  static List getDisplayObjectList(const platform::Container& container);
  static std::vector<platform::TextFieldPtr> getTextfiledList(const platform::Container& container);
  static List getDisplayListOrderByX(const platform::Container& container);
  static List getDisplayListOrderByXandWidth(const platform::Container& container);
  // Comparisons: -1, 0 or 1 by right edge (x + width), or by x.
  static int sortByXandWidth(const platform::DisplayObject& a, const platform::DisplayObject& b);
  static int sortByX(const platform::DisplayObject& a, const platform::DisplayObject& b);
  static void setvisibleAndAlpha(platform::DisplayObject& object, bool visible);
  static void setPosition(platform::DisplayObject& object, double x, double y);
  static void setPositionToPoint(platform::DisplayObject& object, platform::Point p);
  static void setPostionTo(platform::DisplayObject& object, const platform::DisplayObject& other);
  static platform::Point getTargetPoint(const platform::DisplayObject& object);
  static platform::Rect getRect(const platform::DisplayObject& object);
  // Centres `object` over the rectangle of `target` (x, y, width, height in the same parent space).
  static void setCenter(platform::DisplayObject& object, const platform::DisplayObject& target,
                        Center mode = Center::Both);
  static void setCenter2(IRectangle& object, const IRectangle& target, Center mode = Center::Both);
  static void setScale(platform::DisplayObject& object, double scale);
};

}  // namespace moa::rklib
