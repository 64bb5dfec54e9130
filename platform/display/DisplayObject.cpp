/*
 * Implements the transform, bounds, hit test, mask and drag behaviour shared by display objects.
 * Setters store a value and call changed() only if it differs, which keeps the global revision
 * still while nothing visible moves. Positions and bounds are worked out on demand by multiplying
 * matrices up the parent chain. Frame events and dragging go through two process-wide services
 * that a host may install; while one is absent, the calls that need it do nothing.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace platform {
namespace {
// Both pointers are borrowed. Destructors of display objects call through them, so they must be
// set back to null before the service goes away.
FrameBroadcast* gBroadcast = nullptr;
DragService* gDrag = nullptr;
}  // namespace

FrameBroadcast* FrameBroadcast::current() { return gBroadcast; }
// This only stores the pointer: objects that gained their frame listener earlier are not
// subscribed by it.
void FrameBroadcast::setCurrent(FrameBroadcast* b) { gBroadcast = b; }
DragService* DragService::current() { return gDrag; }
void DragService::setCurrent(DragService* s) { gDrag = s; }

DisplayObject::~DisplayObject() {
  // The broadcaster was given a raw pointer to this object, so it must be told before the object
  // is gone.
  if (gBroadcast && hasEventListener(events::kEnterFrame)) gBroadcast->unsubscribe(this);
  if (mask_) --mask_->maskOwners_;
  if (gDrag) gDrag->stopDrag(*this);
}

void DisplayObject::setX(double v) {
  if (x_ != v) x_ = v, changed();
}
void DisplayObject::setY(double v) {
  if (y_ != v) y_ = v, changed();
}
void DisplayObject::setPosition(double x, double y) {
  setX(x);
  setY(y);
}
void DisplayObject::setScaleX(double v) {
  if (scaleX_ != v) scaleX_ = v, changed();
}
void DisplayObject::setScaleY(double v) {
  if (scaleY_ != v) scaleY_ = v, changed();
}
void DisplayObject::setRotation(double degrees) {
  // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 270
  // becomes -90, -270 becomes 90 and -180 becomes 180.
  double r = std::fmod(degrees, 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  if (rotation_ != r) rotation_ = r, changed();
}
void DisplayObject::setAlpha(double v) {
  if (alpha_ != v) alpha_ = v, changed();
}
void DisplayObject::setVisible(bool v) {
  if (visible_ != v) visible_ = v, changed();
}

double DisplayObject::width() const { return localMatrix().applyBounds(localBounds()).width; }
double DisplayObject::height() const { return localMatrix().applyBounds(localBounds()).height; }

void DisplayObject::setWidth(double w) {
  double base = localBounds().width;
  // Content 50 wide set to 100 gets scaleX 2. With no width there is nothing to scale, and the
  // check avoids dividing by zero.
  if (base > 0) setScaleX(w / base);
}
void DisplayObject::setHeight(double h) {
  double base = localBounds().height;
  if (base > 0) setScaleY(h / base);
}

std::shared_ptr<Container> DisplayObject::parentShared() const {
  if (!parent_) return nullptr;
  // The parent must itself be held by a shared pointer, or shared_from_this() throws.
  return std::static_pointer_cast<Container>(parent_->shared_from_this());
}

Stage* DisplayObject::stage() const {
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  // A tree whose top is not a Stage gives null, which is how callers learn that the object is off
  // stage.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(top));
}

DisplayObject* DisplayObject::root() {
  DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  return top;
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = localMatrix();
  // The parent's matrix goes on the left, so a point passes through this object's own transform
  // first and the topmost one last.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
  Matrix toGlobal = concatenatedMatrix();
  // Goes up to the top-level space and back down into the other object's, so the two need no
  // parent-child relation but should share a top.
  Matrix m = space ? space->concatenatedMatrix().inverted() * toGlobal : toGlobal;
  return m.applyBounds(localBounds());
}

bool DisplayObject::hitTestPoint(double gx, double gy, bool shapeFlag) const {
  // The plain test uses the bounding box alone and ignores the mask.
  if (!shapeFlag) return getBounds(nullptr).contains(gx, gy);
  Point local = globalToLocal(Point{gx, gy});
  if (mask_ && !mask_->hitTestPoint(gx, gy, true)) return false;
  return hitContent(local);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  // Compares upright boxes, so two rotated objects can count as overlapping without touching.
  return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
  if (mask_ == mask) return;
  // One object may mask several others, so owners are counted and isMask() holds until the last
  // lets go. The old mask's count drops before the assignment, which may destroy it.
  if (mask_) --mask_->maskOwners_;
  mask_ = std::move(mask);
  if (mask_) ++mask_->maskOwners_;
  changed();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
  if (!(colorTransform_ == ct)) colorTransform_ = ct, changed();
}

void DisplayObject::startDrag(bool lockCenter, std::optional<Rect> bounds) {
  if (gDrag) gDrag->startDrag(*this, lockCenter, bounds);
}

void DisplayObject::stopDrag() {
  if (gDrag) gDrag->stopDrag(*this);
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

std::string DisplayObject::typeName() const {
  switch (kind_) {
    case Kind::Container: return "Container";
    case Kind::Bitmap: return "Bitmap";
    case Kind::Shape: return "Shape";
    case Kind::Text: return "Text";
  }
  return "DisplayObject";
}

void DisplayObject::listenersChanged(const std::string& type, bool hasListeners) {
  // Only the first and last frame listener matter here, as a change in whether any exist decides
  // the subscription.
  if (type != events::kEnterFrame || !gBroadcast) return;
  if (hasListeners) {
    gBroadcast->subscribe(this);
  } else {
    gBroadcast->unsubscribe(this);
  }
}

// Tells the object before its children. The copied list holds shared pointers, so a child dropped
// by a listener stays alive until the loop ends.
void notifyStage(DisplayObject& obj, bool added) {
  Event e(added ? events::kAddedToStage : events::kRemovedFromStage);
  obj.dispatchEvent(e);
  if (auto* c = dynamic_cast<Container*>(&obj)) {
    auto kids = c->children();  // listeners may change the list
    for (auto& k : kids) notifyStage(*k, added);
  }
}

}  // namespace platform
