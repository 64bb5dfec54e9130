// A stage with pointer input and a recorder of the pointer events that reach chosen objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"

namespace input_test {

using namespace platform;
using Lines = std::vector<std::string>;

struct InputFixture : ::testing::Test {
  // Declared before the input, which is built from it: members are constructed in this order and
  // destroyed in reverse, so the input goes first.
  StagePtr stage = std::make_shared<Stage>(1920, 1080);
  std::unique_ptr<PointerInput> input = std::make_unique<PointerInput>(*stage);
  Lines log;
  std::vector<ListenerHandle> handles;

  InputFixture() { stage->setName("stage"); }

  // The rectangle starts at the shape's own origin and the position places it in the parent's
  // space. It is filled because hits go by drawn content.
  static std::shared_ptr<Shape> box(Container& parent, const std::string& name, double x, double y, double w,
                                    double h) {
    auto s = std::make_shared<Shape>();
    s->setName(name);
    s->beginFill(0x336699);
    s->drawRect(0, 0, w, h);
    s->setPosition(x, y);
    parent.addChild(s);
    return s;
  }

  // A container without content of its own: a pointer reaches it only through its children.
  static ContainerPtr group(Container& parent, const std::string& name, double x = 0, double y = 0) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    c->setPosition(x, y);
    parent.addChild(c);
    return c;
  }

  // The cast gives null for a null pointer as well as for a dispatcher that is not a display
  // object; both are logged as "?".
  static std::string nameOf(EventDispatcher* d) {
    auto* obj = dynamic_cast<DisplayObject*>(d);
    return obj ? obj->name() : "?";
  }

  // Logs "<type> <currentTarget>/<target>" for each of `types` reaching `obj`.
  void record(DisplayObject& obj, std::initializer_list<const char*> types) {
    for (const char* t : types) {
      // Names are written as text at delivery, so the log stays readable after the objects are
      // destroyed. All recorders share one log, which therefore shows the order across objects.
      handles.push_back(obj.on(t, [this](Event& e) {
        log.push_back(e.type() + " " + nameOf(e.currentTarget()) + "/" + nameOf(e.target()));
      }));
    }
  }

  void recordAll(DisplayObject& obj) {
    record(obj, {events::kPointerDown, events::kPointerUp, events::kClick, events::kRollOut,
                 events::kRollOver, events::kPointerMove});
  }

  // Over empty space the hit test gives the stage, not null, so the result is used directly.
  std::string targetAt(double x, double y) { return input->hitTest(x, y)->name(); }

  void tap(double x, double y) {
    input->press(x, y);
    input->release(x, y);
  }
};

}  // namespace input_test
