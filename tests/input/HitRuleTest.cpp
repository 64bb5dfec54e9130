// Which object the pointer reaches: visibility, mouseEnabled, mouseChildren, masks, content, transforms.
#include <functional>

#include "InputFixture.h"

namespace input_test {
namespace {

// stage > bg (0,0 1000x1000), panel at (100,100) > back (0,0 200x200), front (50,50 100x100),
// dot (circle at 600,600 r 50). Global: back 100..300, front 150..250.
struct Scene {
  std::shared_ptr<Shape> bg, back, front, dot;
  ContainerPtr panel;
  std::shared_ptr<Shape> mask;

  // Later children lie on top of earlier ones: the panel covers bg and front covers back, so
  // (200,200), which is inside all three, reaches front first.
  explicit Scene(Stage& stage) {
    bg = InputFixture::box(stage, "bg", 0, 0, 1000, 1000);
    panel = InputFixture::group(stage, "panel", 100, 100);
    back = InputFixture::box(*panel, "back", 0, 0, 200, 200);
    front = InputFixture::box(*panel, "front", 50, 50, 100, 100);
    dot = std::make_shared<Shape>();
    dot->setName("dot");
    dot->beginFill(0xff0000);
    dot->drawCircle(600, 600, 50);
    stage.addChild(dot);
  }
  // A mask over the panel's left half, reaching below it (100..200 x 100..400), on top of everything.
  void maskPanel(Stage& stage) {
    // Added to the stage itself, after the panel and dot, so it would take every point it covers
    // if it took input like a normal box. At (150,350) it is the topmost box and back has ended at
    // 300, so the answer "bg" can only mean that the mask was passed over.
    mask = InputFixture::box(stage, "mask", 100, 100, 100, 300);
    panel->setMask(mask);
  }
};

struct HitCase {
  const char* name;
  // Changes a freshly built scene before its one hit test. It has to hold a callable, since
  // calling an empty std::function throws; rows with nothing to change use `none`.
  std::function<void(Scene&, Stage&)> setup;
  double x, y;
  const char* expected;
};

using HitRule = InputFixture;

TEST_F(HitRule, TargetIsTheDeepestObjectThatTakesThePointer) {
  auto none = [](Scene&, Stage&) {};
  // Scaled by 2, global 350 is panel-local (350 - 100) / 2 = 125, within front's 50..150, while
  // global 150 is local 25, where only back lies. Rotated, global (0,200) is local (100,100), in
  // front, and (200,200) is local (100,-100), above the panel's content.
  const HitCase cases[] = {
      {"front on top of back", none, 200, 200, "front"},
      {"back alone", none, 110, 110, "back"},
      {"background", none, 50, 50, "bg"},
      {"nothing: the stage", none, 1500, 900, "stage"},
      {"hidden object passes to what is below", [](Scene& s, Stage&) { s.front->setVisible(false); }, 200,
       200, "back"},
      {"children of a hidden container take nothing", [](Scene& s, Stage&) { s.panel->setVisible(false); },
       200, 200, "bg"},
      {"mouseEnabled off passes to what is below", [](Scene& s, Stage&) { s.front->setMouseEnabled(false); },
       200, 200, "back"},
      {"mouseEnabled off on all of them",
       [](Scene& s, Stage&) {
         // The panel draws nothing itself, so with both boxes off no object in it takes the point
         // and bg gets it.
         s.front->setMouseEnabled(false);
         s.back->setMouseEnabled(false);
       },
       200, 200, "bg"},
      {"container mouseEnabled off: its children still take it",
       [](Scene& s, Stage&) { s.panel->setMouseEnabled(false); }, 200, 200, "front"},
      {"container mouseEnabled off: deeper child", [](Scene& s, Stage&) { s.panel->setMouseEnabled(false); },
       110, 110, "back"},
      {"mouseChildren off: the container is the target",
       [](Scene& s, Stage&) { s.panel->setMouseChildren(false); }, 200, 200, "panel"},
      {"mouseChildren off: any descendant's content counts",
       [](Scene& s, Stage&) {
         // The boxes are off as targets, yet their content still makes the panel hittable. With
         // mouseChildren left on, the same two settings let the point through to bg.
         s.panel->setMouseChildren(false);
         s.front->setMouseEnabled(false);
         s.back->setMouseEnabled(false);
       },
       200, 200, "panel"},
      {"mouseChildren off: outside its content", [](Scene& s, Stage&) { s.panel->setMouseChildren(false); },
       50, 50, "bg"},
      {"mouseChildren and mouseEnabled off: takes nothing",
       [](Scene& s, Stage&) {
         s.panel->setMouseChildren(false);
         s.panel->setMouseEnabled(false);
       },
       200, 200, "bg"},
      {"masked: inside the mask", [](Scene& s, Stage& st) { s.maskPanel(st); }, 160, 200, "front"},
      {"masked: outside the mask", [](Scene& s, Stage& st) { s.maskPanel(st); }, 220, 200, "bg"},
      {"the mask itself takes nothing", [](Scene& s, Stage& st) { s.maskPanel(st); }, 150, 350, "bg"},
      {"content, not bounds: circle centre", none, 600, 600, "dot"},
      {"content, not bounds: corner of the circle's box", none, 555, 555, "bg"},
      {"scaled container", [](Scene& s, Stage&) { s.panel->setScale(2); }, 350, 350, "front"},
      {"scaled container, back only", [](Scene& s, Stage&) { s.panel->setScale(2); }, 150, 150, "back"},
      // Rotated a quarter turn: local (x, y) lies at global (100 - y, 100 + x).
      {"rotated container", [](Scene& s, Stage&) { s.panel->setRotation(90); }, 0, 200, "front"},
      {"rotated container, old place", [](Scene& s, Stage&) { s.panel->setRotation(90); }, 200, 200, "bg"},
      {"stage with mouseChildren off", [](Scene&, Stage& st) { st.setMouseChildren(false); }, 200, 200,
       "stage"},
  };
  for (const auto& c : cases) {
    // The stage is shared by all rows, so the last row's objects have to go before a new scene is
    // built.
    stage->removeChildren();
    // This is a setting of the stage itself, which removing its children does not reset; without
    // it, a row placed after the one that turns it off would get "stage" for every point.
    stage->setMouseChildren(true);
    Scene scene(*stage);
    c.setup(scene, *stage);
    EXPECT_EQ(targetAt(c.x, c.y), c.expected) << c.name;
  }
}

TEST_F(HitRule, PressGoesWhereTheHitRuleSays) {
  Scene scene(*stage);
  scene.front->setVisible(false);
  // Front records every pointer event, so a single stray one would add a line to the log. Back
  // records the press only, because its roll-over would be logged as well.
  recordAll(*scene.front);
  record(*scene.back, {events::kPointerDown});
  input->press(200, 200);
  EXPECT_EQ(log, (Lines{"pointerDown back/back"}));
}

}  // namespace
}  // namespace input_test
