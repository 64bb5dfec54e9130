/*
 * Turns raw pointer and key input into events on the display tree. Press, move and release store
 * the position, move the dragged object, then let settle() find the target and send roll events
 * before the main event goes out. Listeners can change the tree at any of these steps, so targets
 * are held by shared pointers during dispatch and remembered through weak references between
 * calls. The same object serves as the current drag service.
 */
#include "platform/input/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

// A child's space from its parent's.
Point toChild(const DisplayObject& child, Point p) {
  Matrix m = child.localMatrix();
  // A pure shift needs no inverse: with tx 10, parent x 25 is child x 15.
  if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) return Point{p.x - m.tx, p.y - m.ty};
  return m.inverted().apply(p);
}

// The target within `obj`'s subtree at `local` (obj's space), or null when the subtree takes nothing there.
DisplayObject* pick(DisplayObject& obj, Point local, Point global) {
  if (!obj.visible() || obj.isMask()) return nullptr;
  // The mask is tested in stage coordinates, and a miss rules out the whole subtree.
  if (const auto& mask = obj.mask(); mask && !mask->hitTestPoint(global.x, global.y, true)) return nullptr;
  Container* c = obj.kind() == DisplayObject::Kind::Container ? dynamic_cast<Container*>(&obj) : nullptr;
  if (!c) return obj.mouseEnabled() && obj.hitContent(local) ? &obj : nullptr;
  // With mouseChildren off, the container answers for its subtree and the children are not
  // searched.
  if (!c->mouseChildren()) return c->mouseEnabled() && c->hitContent(local) ? c : nullptr;
  const auto& kids = c->children();
  // Last child first, so a later sibling wins where two overlap.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    DisplayObject& child = **it;
    if (auto* t = pick(child, toChild(child, local), global)) return t;
  }
  return nullptr;  // a container has no content of its own
}

std::shared_ptr<EventDispatcher> strongOf(DisplayObject* obj) {
  return obj ? obj->weak_from_this().lock() : nullptr;
}

}  // namespace

void PointerInput::WeakRef::set(DisplayObject* obj) {
  raw = obj;
  weak = obj ? obj->weak_from_this() : std::weak_ptr<EventDispatcher>{};
  // Remembers whether an owner existed at all. Without one, `weak` is expired from the start and
  // says nothing about lifetime, so get() returns the raw pointer; such an object must outlive
  // this reference.
  shared = !weak.expired();
}

DisplayObject* PointerInput::WeakRef::get() const {
  if (!raw || (shared && weak.expired())) return nullptr;
  return raw;
}

PointerInput::PointerInput(Stage& stage) : stage_(stage), stageWeak_(stage.weak_from_this()) {
  stageShared_ = !stageWeak_.expired();
  DragService::setCurrent(this);
}

PointerInput::~PointerInput() {
  // Another instance may have registered since, and its registration must stay.
  if (DragService::current() == this) DragService::setCurrent(nullptr);
}

bool PointerInput::stageAlive() const {
  // A stage without a shared owner cannot be watched, so it counts as alive.
  return !stageShared_ || !stageWeak_.expired();
}

DisplayObject* PointerInput::hitTest(double x, double y) const {
  Point global{x, y};
  DisplayObject* t = pick(stage_, toChild(stage_, global), global);
  // Falls back to the stage, so callers always have a target.
  return t ? t : &stage_;
}

void PointerInput::dispatchPointer(DisplayObject& target, const char* type) {
  PointerEvent e(type, pos_.x, pos_.y);
  target.dispatchEvent(e);
}

void PointerInput::press(double x, double y) {
  if (!stageAlive()) return;
  pos_ = Point{x, y};
  // Moves the dragged object before the hit test, so the target is found with the object in its
  // new place.
  followDrag();
  std::shared_ptr<EventDispatcher> keep;
  DisplayObject* target = settle(keep);
  // Set before the dispatch, so a listener that calls cancel() also clears this press.
  pressed_.set(target);
  dispatchPointer(*target, events::kPointerDown);
}

void PointerInput::move(double x, double y) {
  if (!stageAlive()) return;
  pos_ = Point{x, y};
  followDrag();
  std::shared_ptr<EventDispatcher> keep;
  DisplayObject* target = settle(keep);
  dispatchPointer(*target, events::kPointerMove);
}

void PointerInput::release(double x, double y) {
  if (!stageAlive()) return;
  pos_ = Point{x, y};
  followDrag();
  // Only the drag that held the pointer when it was released ends; one started by these events stays.
  uint64_t heldDrag = drag_.address ? drag_.serial : 0;
  std::shared_ptr<EventDispatcher> keep;
  DisplayObject* target = settle(keep);
  // A click needs press and release on one object: pressing A and releasing over B sends pointerUp
  // to B and no click.
  bool same = pressed_.get() == target;
  pressed_.reset();
  dispatchPointer(*target, events::kPointerUp);
  // A listener of the release may have taken it off the stage: then no click.
  bool onStage = target == &stage_ || target->stage() == &stage_;
  if (same && onStage) dispatchPointer(*target, events::kClick);
  // The address alone cannot tell a restarted drag of the same object. If drag 3 was held and a
  // listener began drag 4, the numbers differ and 4 goes on.
  if (heldDrag && drag_.address && drag_.serial == heldDrag) endDrag();
}

void PointerInput::wheel(double x, double y, double notches) {
  // NaN, infinite and zero turns send nothing. The wheel uses its own coordinates and leaves the
  // stored position, hover and drag alone.
  if (!stageAlive() || !std::isfinite(notches) || notches == 0) return;
  std::shared_ptr<EventDispatcher> keep;
  DisplayObject* target = hitTest(x, y);
  keep = strongOf(target);
  WheelEvent e(x, y, notches);
  target->dispatchEvent(e);
}

void PointerInput::cancel() {
  if (!stageAlive()) return;
  // Read before the state is cleared. The clearing comes before the dispatch, so pointerUp
  // listeners find no press or drag in progress; the event goes to the stage and no click follows.
  bool held = pressed_.get() || drag_.address;
  endDrag();
  pressed_.reset();
  if (held) dispatchPointer(stage_, events::kPointerUp);
  hover(nullptr);
}

bool PointerInput::keyDown(int keyCode) {
  // True means the default action was not prevented, which is also the answer when the stage is
  // gone.
  if (!stageAlive()) return true;
  KeyEvent e(keyCode);
  return stage_.dispatchEvent(e);
}

// `keep` owns the returned target if it has a shared owner, so the caller must hold it until its
// last dispatch.
DisplayObject* PointerInput::settle(std::shared_ptr<EventDispatcher>& keep) {
  DisplayObject* target = hitTest(pos_.x, pos_.y);
  keep = strongOf(target);
  // Roll-over listeners may change what lies under the pointer (hide or remove it): look once more.
  if (!hover(target)) return target;
  DisplayObject* again = hitTest(pos_.x, pos_.y);
  if (again == target) return target;
  keep = strongOf(again);
  // The second result is final, which bounds the work even if listeners change the tree again.
  hover(again);
  return again;
}

// Compares the chain from target to root with the previous one. Going from B to its sibling C
// sends rollOut to B and rollOver to C; their shared ancestors get nothing. Returns true if any
// event was sent.
bool PointerInput::hover(DisplayObject* target) {
  std::vector<DisplayObject*> now;
  for (DisplayObject* d = target; d; d = d->parent()) now.push_back(d);
  std::vector<DisplayObject*> before;
  for (auto& ref : over_) {
    // Objects that have died since are dropped and get no rollOut.
    if (auto* d = ref.get()) before.push_back(d);
  }
  auto has = [](const std::vector<DisplayObject*>& list, DisplayObject* d) {
    return std::find(list.begin(), list.end(), d) != list.end();
  };
  std::vector<DisplayObject*> left, entered;
  for (auto* d : before) {
    if (!has(now, d)) left.push_back(d);  // deepest first
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (!has(before, *it)) entered.push_back(*it);  // outermost first
  }
  over_.assign(now.size(), WeakRef{});
  // Stored before the events go out, so a listener that triggers another hover pass compares
  // against the new chain.
  for (std::size_t i = 0; i < now.size(); ++i) over_[i].set(now[i]);
  if (left.empty() && entered.empty()) return false;

  // Listeners may release any of them: keep them all until the last event is sent.
  std::vector<std::shared_ptr<EventDispatcher>> keep;
  for (auto* d : left) keep.push_back(strongOf(d));
  for (auto* d : entered) keep.push_back(strongOf(d));
  for (auto* d : left) dispatchPointer(*d, events::kRollOut);
  for (auto* d : entered) dispatchPointer(*d, events::kRollOver);
  return true;
}

void PointerInput::startDrag(DisplayObject& obj, bool lockCenter, std::optional<Rect> bounds) {
  // A drag outlasts this call, so it needs an owner whose release can be noticed.
  if (obj.weak_from_this().expired()) {
    log::warn("input", "startDrag on \"", obj.name(), "\": the object is not held by a shared pointer");
    return;
  }
  drag_ = Drag{};
  drag_.obj.set(&obj);
  drag_.address = &obj;
  drag_.bounds = bounds;
  drag_.serial = ++dragSerial_;
  if (!lockCenter) {
    // x and y are in the parent's space, so the pointer is converted to it first. An object at 100
    // grabbed at 130 gets offset -30, and a pointer at 150 puts it at 120.
    Point p = obj.parent() ? obj.parent()->globalToLocal(pos_) : pos_;
    drag_.offset = Point{obj.x() - p.x, obj.y() - p.y};
  }
  followDrag();
}

void PointerInput::stopDrag(DisplayObject& obj) {
  // The address is just compared, never followed.
  if (drag_.address && drag_.address == &obj) endDrag();
}

void PointerInput::endDrag() {
  drag_ = Drag{};
}

void PointerInput::followDrag() {
  if (!drag_.address) return;
  DisplayObject* obj = drag_.obj.get();
  // The dragged object was released in the meantime, so the drag ends quietly.
  if (!obj) {
    endDrag();
    return;
  }
  Point p = obj->parent() ? obj->parent()->globalToLocal(pos_) : pos_;
  double x = p.x + drag_.offset.x, y = p.y + drag_.offset.y;
  if (const auto& b = drag_.bounds) {
    // std::clamp needs its limits in order, and a negative width would swap them: x 100 with width
    // -50 allows 50..100.
    x = std::clamp(x, std::min(b->left(), b->right()), std::max(b->left(), b->right()));
    y = std::clamp(y, std::min(b->top(), b->bottom()), std::max(b->top(), b->bottom()));
  }
  obj->setPosition(x, y);
}

}  // namespace platform
