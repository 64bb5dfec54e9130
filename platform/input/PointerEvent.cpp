/*
 * Builds pointer events, choosing bubbling from the type, and converts their stage position into
 * the space of whichever object is currently handling them.
 */
#include "platform/input/PointerEvent.h"

#include "platform/display/DisplayObject.h"

namespace platform {

namespace {
bool bubblesByType(const std::string& type) {
  return type != events::kRollOut && type != events::kRollOver;
}
}  // namespace

PointerEvent::PointerEvent(std::string type, double stageX, double stageY)
    : Event(type, bubblesByType(type), false), stageX_(stageX), stageY_(stageY) {}

Point PointerEvent::local() const {
  if (auto* obj = dynamic_cast<const DisplayObject*>(currentTarget()))
    return obj->globalToLocal({stageX_, stageY_});
  return Point{stageX_, stageY_};
}

}  // namespace platform
