#include "content/lib/DuplicateObj.h"

#include "platform/clip/Clip.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"

namespace moa::lumora {

using platform::DisplayObject;
using platform::DisplayObjectPtr;

namespace {

// A new object of the same class: a symbol's clip made anew, else an empty object of the same kind.
DisplayObjectPtr fresh(const DisplayObject& obj) {
  if (const auto* clip = dynamic_cast<const platform::Clip*>(&obj)) {
    if (clip->library() && !clip->symbolName().empty()) {
      if (auto made = clip->library()->create(clip->symbolName())) return made;
      platform::log::debug("content", "clone: symbol ", clip->symbolName(), " cannot be made");
    }
    return std::make_shared<platform::Clip>();
  }
  switch (obj.kind()) {
    case DisplayObject::Kind::Bitmap: {
      const auto& b = static_cast<const platform::Bitmap&>(obj);
      return std::make_shared<platform::Bitmap>(nullptr, b.smoothing());
    }
    case DisplayObject::Kind::Shape:
      return std::make_shared<platform::Shape>();
    case DisplayObject::Kind::Text:
      return std::make_shared<platform::TextField>();
    case DisplayObject::Kind::Container:
      return std::make_shared<platform::Container>();
  }
  return nullptr;
}

void copyTransform(const DisplayObject& from, DisplayObject& to) {
  to.setPosition(from.x(), from.y());
  to.setScaleX(from.scaleX());
  to.setScaleY(from.scaleY());
  to.setRotation(from.rotation());
  to.setAlpha(from.alpha());
  to.setColorTransform(from.colorTransform());
}

// Static text: an unnamed text its symbol's timeline places (editor text has no instance name). Named
// text fields and those added by code are cloned like any other child.
bool staticText(const DisplayObject& obj, const DisplayObject& child) {
  if (child.kind() != DisplayObject::Kind::Text) return false;
  const auto* clip = dynamic_cast<const platform::Clip*>(&obj);
  if (!clip || !clip->library() || clip->symbolName().empty()) return false;
  return child.name().empty() || child.name().rfind("instance", 0) == 0;
}

DisplayObjectPtr cloneOf(const DisplayObject& obj) {
  DisplayObjectPtr copy = fresh(obj);
  if (!copy) return nullptr;
  copyTransform(obj, *copy);
  const auto* from = dynamic_cast<const platform::Container*>(&obj);
  auto* into = dynamic_cast<platform::Container*>(copy.get());
  if (!from || !into) return copy;
  const auto kids = from->children();
  for (const auto& kid : kids) {
    const DisplayObject& child = *kid;
    if (staticText(obj, child)) continue;  // editor text cannot be made anew
    if (auto c = cloneOf(child)) into->addChild(c);
  }
  return copy;
}

}  // namespace

DisplayObjectPtr DuplicateObj::CloneDisplayObject(const DisplayObjectPtr& object) {
  if (!object) return nullptr;
  return cloneOf(*object);
}

}  // namespace moa::lumora
