// Deep clone of a display object: a new instance of its own class with its transform and cloned children.
#pragma once

#include "platform/display/DisplayObject.h"

namespace moa::lumora {

class DuplicateObj {
 public:
  // A clip of a library symbol is made anew from its symbol (its class builds its own content); shapes,
  // bitmaps and containers made by code become empty objects of their kind. The clone takes position,
  // scale, rotation, alpha and colour transform (not visibility); every child but static editor text is
  // cloned by the same rule and added on top of what the clone's class built (its timeline's shapes thus
  // come again as empty shapes). Name and current frame are not copied.
  // Null for a null object.
  static platform::DisplayObjectPtr CloneDisplayObject(const platform::DisplayObjectPtr& object);
};

}  // namespace moa::lumora
