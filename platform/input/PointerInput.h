// Delivers the host's pointer and keys to the display tree: hit rule, press/release/click, roll-out, drag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/input/KeyEvent.h"
#include "platform/input/PointerEvent.h"

namespace platform {

class Stage;

// One pointer (mouse or first finger) on one stage. While alive it is the DragService that serves
// DisplayObject::startDrag/stopDrag. The stage must outlive it.
//
// Hit rule: the deepest visible object under the point whose content (hitContent) is hit, children tested
// front to back (last child on top). Invisible objects and their children take nothing; masks take
// nothing; a masked object is hit only where its mask's content is; an object with mouseEnabled false is
// no target (the point passes on to what lies below) but its children still can be; a container with
// mouseChildren false is itself the target where any of its content is hit, when it is mouseEnabled.
// Nothing hit: the target is the stage. A click needs press and release on the same object, so a widget
// that swaps its images while pressed sets mouseChildren false on its group to be the target itself.
class PointerInput : public DragService {
 public:
  explicit PointerInput(Stage& stage);
  ~PointerInput() override;
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // What the hosts call, in stage coordinates.
  // pointerDown on the target.
  void press(double x, double y);
  // Moves the drag, sends rollOut/rollOver as the object under the pointer changes, then pointerMove.
  void move(double x, double y);
  // pointerUp on the object under the pointer, then click when it got the press; then ends the drag.
  void release(double x, double y);
  // The mouse wheel turned `notches` (positive away from the user) with the pointer at (x, y): a wheel
  // event on the target there. It presses nothing and moves no drag.
  void wheel(double x, double y, double notches);
  // The pointer is lost (touch cancelled, window left): ends the drag, sends pointerUp to the stage only
  // when something was pressed or dragged, never a click, and rollOut to every object it was over.
  void cancel();
  // keyDown on the stage; true when the default action was not prevented (the host then performs it).
  bool keyDown(int keyCode);

  // The target a press at this point would get (the stage when nothing is hit).
  DisplayObject* hitTest(double x, double y) const;
  Point position() const { return pos_; }
  bool isPressed() const { return pressed_.get() != nullptr; }
  // The object being dragged, or null.
  DisplayObject* dragged() const { return drag_.obj.get(); }

  // DragService. Keeps the offset between the pointer and the object's position (parent space), or puts
  // the origin under the pointer with lockCenter; `bounds` limits x and y (parent space). One drag at a
  // time; it ends on any release or cancel.
  void startDrag(DisplayObject& obj, bool lockCenter, std::optional<Rect> bounds) override;
  void stopDrag(DisplayObject& obj) override;

 private:
  // A reference that does not keep its object alive (the stage may be owned otherwise).
  struct WeakRef {
    DisplayObject* raw = nullptr;
    std::weak_ptr<EventDispatcher> weak;
    bool shared = false;
    void set(DisplayObject* obj);
    void reset() { set(nullptr); }
    DisplayObject* get() const;
  };
  struct Drag {
    WeakRef obj;
    DisplayObject* address = nullptr;  // matched in stopDrag, also while the object is being destroyed
    Point offset;
    std::optional<Rect> bounds;
    uint64_t serial = 0;
  };

  bool stageAlive() const;
  void dispatchPointer(DisplayObject& target, const char* type);
  void followDrag();
  void endDrag();
  // The target at the pointer's position, after the roll-out/roll-over that moving there sends.
  DisplayObject* settle(std::shared_ptr<EventDispatcher>& keep);
  // Sends rollOut/rollOver from the objects under the pointer to those under `target`; true when any.
  bool hover(DisplayObject* target);

  Stage& stage_;
  std::weak_ptr<EventDispatcher> stageWeak_;
  bool stageShared_ = false;
  Point pos_;
  WeakRef pressed_;
  std::vector<WeakRef> over_;  // the object under the pointer and its ancestors, deepest first
  Drag drag_;
  uint64_t dragSerial_ = 0;
};

}  // namespace platform
