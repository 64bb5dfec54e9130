// A display object with ordered children, which it owns.
#pragma once

#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

class Container : public DisplayObject {
 public:
  Container() : DisplayObject(Kind::Container) {}
  ~Container() override;

  int numChildren() const { return static_cast<int>(children_.size()); }
  const std::vector<DisplayObjectPtr>& children() const { return children_; }

  // Adding a child that has a parent moves it here (to the top, or to `index`).
  DisplayObjectPtr addChild(DisplayObjectPtr child);
  DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
  // Removing an object that is not a child does nothing and returns null.
  DisplayObjectPtr removeChild(const DisplayObject* child);
  DisplayObjectPtr removeChildAt(int index);
  void removeChildren();
  DisplayObjectPtr getChildAt(int index) const;
  // The first child with that instance name, or null.
  DisplayObjectPtr getChildByName(const std::string& name) const;
  template <class T>
  std::shared_ptr<T> child(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(getChildByName(name));
  }
  // -1 when not a child.
  int getChildIndex(const DisplayObject* child) const;
  void setChildIndex(const DisplayObject* child, int index);
  void swapChildren(const DisplayObject* a, const DisplayObject* b);
  // Whether `obj` is this container or lies anywhere below it.
  bool contains(const DisplayObject* obj) const;

  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  Rect localBounds() const override;
  bool hitContent(Point local) const override;

 protected:
  // Subclasses (timeline clips) are told when the child list changes.
  virtual void childrenChanged() {}

 private:
  std::vector<DisplayObjectPtr> children_;
  bool mouseChildren_ = true;
};

using ContainerPtr = std::shared_ptr<Container>;

}  // namespace platform
