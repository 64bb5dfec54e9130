/*
 * Keeps the ordered child list, where a later child lies above an earlier one for hit tests, and
 * keeps each child's raw parent pointer in step with it. Adding sends its events after the child
 * is attached, and removing sends them before it is detached, so listeners see it in place both
 * times. Since listeners may change the tree, the code looks at the list or the parent again after
 * sending.
 */
#include "platform/display/Container.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Stage.h"

namespace platform {

void notifyStage(DisplayObject& obj, bool added);

Container::~Container() {
  // Children may outlive the container through other shared pointers, and their raw parent pointer
  // would then dangle. No removed events are sent here.
  for (auto& c : children_) c->setParent(nullptr);
}

DisplayObjectPtr Container::addChild(DisplayObjectPtr child) {
  // A child already here moves to the last slot: with three children that is index 2, whereas a
  // new child goes in at 3.
  int index = (child && child->parent_ == this) ? numChildren() - 1 : numChildren();
  return addChildAt(std::move(child), index);
}

DisplayObjectPtr Container::addChildAt(DisplayObjectPtr child, int index) {
  if (!child) throw std::invalid_argument("addChildAt: null child");
  if (child.get() == this) throw std::invalid_argument("addChildAt: an object cannot contain itself");
  // A cycle would make the walks up the parent chain, such as stage() and root(), run forever.
  if (auto* self = dynamic_cast<Container*>(child.get()); self && self->contains(this)) {
    throw std::invalid_argument("addChildAt: an object cannot contain its ancestor");
  }
  // Within the same parent this is only a reorder, so no added or stage events are sent.
  if (child->parent_ == this) {
    setChildIndex(child.get(), std::clamp(index, 0, numChildren() - 1));
    return child;
  }
  if (child->parent_) child->parent_->removeChild(child.get());
  // Clamped after the removal above, whose listeners may have changed this list.
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, child);
  child->setParent(this);
  changed();
  childrenChanged();
  Event added(events::kAdded, true);
  child->dispatchEvent(added);
  // A listener of the added event may have taken the child away again, in which case it must not
  // be told that it joined the stage.
  if (stage() && child->parent_ == this) notifyStage(*child, true);
  return child;
}

DisplayObjectPtr Container::removeChild(const DisplayObject* child) {
  int i = getChildIndex(child);
  return i < 0 ? nullptr : removeChildAt(i);
}

DisplayObjectPtr Container::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  // This shared pointer keeps the child alive through the listeners and the erase.
  DisplayObjectPtr child = children_[index];
  Event removed(events::kRemoved, true);
  child->dispatchEvent(removed);
  bool onStage = stage() != nullptr;
  if (onStage) notifyStage(*child, false);
  // Listeners may have moved it meanwhile.
  auto pos = std::find(children_.begin(), children_.end(), child);
  if (pos != children_.end()) {
    children_.erase(pos);
    child->setParent(nullptr);
    changed();
    childrenChanged();
  }
  return child;
}

void Container::removeChildren() {
  while (!children_.empty()) removeChildAt(numChildren() - 1);
}

DisplayObjectPtr Container::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index];
}

DisplayObjectPtr Container::getChildByName(const std::string& name) const {
  for (auto& c : children_) {
    if (c->name() == name) return c;
  }
  return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i) {
    if (children_[i].get() == child) return i;
  }
  return -1;
}

void Container::setChildIndex(const DisplayObject* child, int index) {
  int from = getChildIndex(child);
  if (from < 0) return;
  // The index is the position after the move: in A B C D, moving A to 2 gives B C A D.
  index = std::clamp(index, 0, numChildren() - 1);
  if (from == index) return;
  DisplayObjectPtr keep = children_[from];
  children_.erase(children_.begin() + from);
  children_.insert(children_.begin() + index, keep);
  changed();
  childrenChanged();
}

void Container::swapChildren(const DisplayObject* a, const DisplayObject* b) {
  int ia = getChildIndex(a), ib = getChildIndex(b);
  if (ia < 0 || ib < 0 || ia == ib) return;
  std::swap(children_[ia], children_[ib]);
  changed();
  childrenChanged();
}

bool Container::contains(const DisplayObject* obj) const {
  // Climbs from the object to the top, so the cost is its depth and not the size of this subtree;
  // null gives false.
  for (const DisplayObject* p = obj; p; p = p->parent()) {
    if (p == this) return true;
  }
  return false;
}

Rect Container::localBounds() const {
  Rect r = contentBounds();
  for (auto& c : children_) {
    if (c->isMask()) continue;
    // Each child's bounds are carried into this container's space before they are joined. Hidden
    // children count too, while masks do not.
    r = r.united(c->localMatrix().applyBounds(c->localBounds()));
  }
  return r;
}

bool Container::hitContent(Point local) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    const auto& c = *it;
    if (!c->visible() || c->isMask()) continue;
    Point p = c->localMatrix().inverted().apply(local);
    // The mask may sit elsewhere in the tree with its own transform, so it is tested at the global
    // point and not the local one.
    if (c->mask() && !c->mask()->hitTestPoint(localToGlobal(local).x, localToGlobal(local).y, true)) continue;
    if (c->hitContent(p)) return true;
  }
  return false;
}

}  // namespace platform
