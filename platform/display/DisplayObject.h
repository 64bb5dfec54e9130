// Base of everything on the display tree: transform, alpha, visibility, bounds, hit tests, mask, fields.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/display/Geometry.h"
#include "platform/event/EventDispatcher.h"

namespace platform {

class Container;
class Stage;

class DisplayObject : public EventDispatcher {
 public:
  enum class Kind { Container, Bitmap, Shape, Text };

  explicit DisplayObject(Kind kind) : kind_(kind) {}
  ~DisplayObject() override;

  Kind kind() const { return kind_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }  // degrees, normalised to (-180, 180]
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) { setScaleX(v), setScaleY(v); }
  void setRotation(double degrees);
  void setAlpha(double v);
  void setVisible(bool v);

  // Size of the bounds in the parent's space; setting one scales the object to it.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);

  // Pointer: whether this object itself takes the pointer (containers also have mouseChildren).
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }

  Container* parent() const { return parent_; }
  std::shared_ptr<Container> parentShared() const;
  // The stage this object is on, or null.
  Stage* stage() const;
  // The topmost ancestor (this object when it has no parent).
  DisplayObject* root();

  Matrix localMatrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }
  // From this object's space to the space of the topmost ancestor (the stage's space when on stage).
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
  Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

  // Own content's bounds in own space (without children).
  virtual Rect contentBounds() const { return Rect{}; }
  // Bounds of content and children in own space.
  virtual Rect localBounds() const { return contentBounds(); }
  // Bounds in `space`'s coordinate space (null: the top-level space).
  Rect getBounds(const DisplayObject* space) const;

  // Whether the global point lies in the object's bounds (shapeFlag false) or on its content
  // (shapeFlag true: a child's or own drawn area, masks respected).
  bool hitTestPoint(double globalX, double globalY, bool shapeFlag = false) const;
  // Whether the global bounding boxes of the two objects overlap.
  bool hitTestObject(const DisplayObject& other) const;
  // Content hit in own space, without children (leaves override).
  virtual bool hitContent(Point /*local*/) const { return false; }

  // Drawn only where the mask's content is; the mask itself is not drawn and takes no input.
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  void setMask(std::shared_ptr<DisplayObject> mask);
  bool isMask() const { return maskOwners_ > 0; }

  const ColorTransform& colorTransform() const { return colorTransform_; }
  void setColorTransform(const ColorTransform& ct);

  Fields& fields() { return fields_; }
  const Fields& fields() const { return fields_; }

  // Dragging after the pointer, keeping the offset; within `bounds` (parent space) when given.
  void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
  void stopDrag();

  EventDispatcher* eventParent() const override;

  // For debug dumps: a short class name, and any state worth showing (a clip's frame and label).
  virtual std::string typeName() const;
  virtual std::string debugState() const { return {}; }

  // Counts every change that can alter what is drawn, over all objects (the host skips unchanged frames).
  static uint64_t revision() { return revision_; }
  static void touch() { ++revision_; }
  // The revision of this object's own last change (its content, transform, alpha, visibility, children).
  uint64_t changeMark() const { return mark_; }

 protected:
  // Marks a change of this object (and counts it in revision()).
  void changed() { mark_ = ++revision_; }
  void listenersChanged(const std::string& type, bool hasListeners) override;

 private:
  friend class Container;
  void setParent(Container* parent) { parent_ = parent; }
  // Sends added-to-stage or removed-from-stage through this subtree.
  friend void notifyStage(DisplayObject& obj, bool added);

  Kind kind_;
  std::string name_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  Container* parent_ = nullptr;
  std::shared_ptr<DisplayObject> mask_;
  int maskOwners_ = 0;
  ColorTransform colorTransform_;
  Fields fields_;
  uint64_t mark_ = ++revision_;
  static inline uint64_t revision_ = 1;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// What the frame loop sends "enterFrame" to: set by the loop, told when objects gain or lose listeners.
class FrameBroadcast {
 public:
  virtual ~FrameBroadcast() = default;
  virtual void subscribe(DisplayObject* obj) = 0;
  virtual void unsubscribe(DisplayObject* obj) = 0;
  static FrameBroadcast* current();
  static void setCurrent(FrameBroadcast* b);
};

// What serves startDrag/stopDrag: the pointer input of the running host.
class DragService {
 public:
  virtual ~DragService() = default;
  virtual void startDrag(DisplayObject& obj, bool lockCenter, std::optional<Rect> bounds) = 0;
  virtual void stopDrag(DisplayObject& obj) = 0;
  static DragService* current();
  static void setCurrent(DragService* s);
};

}  // namespace platform
