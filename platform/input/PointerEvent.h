// A pointer event: where on the stage it happened, and where that is in the current target's space.
#pragma once

#include <string>

#include "platform/display/Geometry.h"
#include "platform/event/Event.h"

namespace platform {

namespace events {
// Bubbling: sent to the object under the pointer, then to each of its ancestors.
inline constexpr const char* kPointerDown = "pointerDown";
inline constexpr const char* kPointerUp = "pointerUp";
inline constexpr const char* kClick = "click";  // after the pointerUp, on the object that got the press
inline constexpr const char* kPointerMove = "pointerMove";
// A turn of the mouse wheel over the object (a WheelEvent).
inline constexpr const char* kWheel = "wheel";
// Not bubbling: sent to each object the pointer leaves (deepest first) or enters (outermost first).
inline constexpr const char* kRollOut = "rollOut";
inline constexpr const char* kRollOver = "rollOver";
}  // namespace events

class PointerEvent : public Event {
 public:
  PointerEvent(std::string type, double stageX, double stageY);

  double stageX() const { return stageX_; }
  double stageY() const { return stageY_; }
  // In the current target's space, computed on read; the stage position when read outside a dispatch.
  double localX() const { return local().x; }
  double localY() const { return local().y; }
  Point local() const;

 private:
  double stageX_;
  double stageY_;
};

// The mouse wheel: `notches` turned, positive away from the user (to see what lies above).
class WheelEvent : public PointerEvent {
 public:
  WheelEvent(double stageX, double stageY, double notches)
      : PointerEvent(events::kWheel, stageX, stageY), notches(notches) {}
  double notches;
};

}  // namespace platform
