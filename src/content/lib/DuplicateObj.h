// Deep clone of a display object: a new instance of its own class with its transform and cloned children.
#pragma once

#include "platform/display/DisplayObject.h"

namespace moa::lumora {

class DuplicateObj {
 public:
  // A clip of a library symbol is made anew from its symbol (its class builds its own content); shapes,
  // bitmaps and containers made by code become empty objects of their kind. The clone takes position,
  // scale, rotation, alpha and colour transform (not visibility); the children that the class did not
  // build are cloned by the same rule and added on top, text fields excepted (the class builds its own
  // timeline instances, so those are not doubled). Name and current frame are not copied.
  // Null for a null object.
  static platform::DisplayObjectPtr CloneDisplayObject(const platform::DisplayObjectPtr& object);
};

}  // namespace moa::lumora
