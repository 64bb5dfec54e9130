// Dragging: offset kept in the parent's space, bounds, lockCenter, and the end on release or cancel.
#include <optional>

#include "InputFixture.h"

namespace input_test {
namespace {

// stage > layer at (50,50), optionally scaled > piece at (100,100) 80x80 (in layer space).
struct Drag : InputFixture {
  ContainerPtr layer;
  std::shared_ptr<Shape> piece;

  Drag() {
    layer = group(*stage, "layer", 50, 50);
    piece = box(*layer, "piece", 100, 100, 80, 80);
  }
  std::pair<double, double> at() const { return {piece->x(), piece->y()}; }
};

struct DragCase {
  const char* name;
  double layerScale;
  bool lockCenter;
  std::optional<Rect> bounds;
  double moveX, moveY;  // stage coordinates; the press is at (170, 170), 20,20 into the piece
  double expectX, expectY;
};

TEST_F(Drag, FollowsThePointerKeepingItsOffsetWithinBounds) {
  const DragCase cases[] = {
      {"offset kept, no bounds", 1, false, std::nullopt, 370, 470, 300, 400},
      {"within bounds", 1, false, Rect{0, 0, 500, 500}, 370, 470, 300, 400},
      {"clamped to bounds", 1, false, Rect{0, 0, 250, 250}, 370, 470, 250, 250},
      {"clamped below the bounds' origin", 1, false, Rect{90, 90, 250, 250}, 0, 0, 90, 90},
      {"horizontal only (zero height)", 1, false, Rect{-1000, 100, 2000, 0}, 370, 470, 300, 100},
      {"negative width is the same range", 1, false, Rect{250, 0, -250, 1000}, 900, 470, 250, 400},
      {"lockCenter: origin under the pointer", 1, true, std::nullopt, 370, 470, 320, 420},
      {"lockCenter within bounds", 1, true, Rect{0, 0, 200, 200}, 370, 470, 200, 200},
      // Layer scaled 2, piece at (30,30): the press is layer (60,60), the move layer (160,210).
      {"scaled parent: offset in parent space", 2, false, std::nullopt, 370, 470, 130, 180},
      {"scaled parent, lockCenter", 2, true, std::nullopt, 370, 470, 160, 210},
  };
  for (const auto& c : cases) {
    layer->setScale(c.layerScale);
    double px = c.layerScale == 1 ? 100 : 30, py = px;  // keeps the piece under the press at (170,170)
    piece->setPosition(px, py);
    ASSERT_EQ(targetAt(170, 170), "piece") << c.name;
    auto h = piece->on(events::kPointerDown, [&](Event&) { piece->startDrag(c.lockCenter, c.bounds); });
    input->press(170, 170);
    input->move(c.moveX, c.moveY);
    EXPECT_EQ(at(), std::make_pair(c.expectX, c.expectY)) << c.name;
    input->release(c.moveX, c.moveY);
    piece->removeEventListener(events::kPointerDown, h);
  }
}

TEST_F(Drag, EndsOnReleaseAnywhereAfterTheReleaseIsDelivered) {
  // The release's listeners see the object already moved to the release position, still dragging.
  std::vector<std::string> seen;
  auto note = [&](Event& e) {
    seen.push_back(e.type() + " " + nameOf(e.target()) + " " + std::to_string(int(piece->x())) + "," +
                   std::to_string(int(piece->y())) +
                   (input->dragged() == piece.get() ? " dragging" : " free"));
  };
  stage->on(events::kPointerUp, note);
  stage->on(events::kClick, note);
  input->press(170, 170);
  piece->startDrag(false, Rect{0, 0, 200, 200});
  input->move(1500, 170);     // the piece stops at the bounds, the pointer goes on
  input->release(1500, 900);  // far outside the piece
  EXPECT_EQ(seen, (std::vector<std::string>{"pointerUp stage 200,200 dragging"}));
  EXPECT_EQ(input->dragged(), nullptr);
  auto before = at();
  input->move(200, 200);
  EXPECT_EQ(at(), before);

  // Released on the dragged object itself: its click comes before the end too.
  seen.clear();
  input->press(300, 300);
  piece->startDrag();
  input->release(310, 320);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"pointerUp piece 210,220 dragging", "click piece 210,220 dragging"}));
  EXPECT_EQ(input->dragged(), nullptr);
}

TEST_F(Drag, DragStartedByTheReleaseItselfSurvivesIt) {
  piece->on(events::kClick, [&](Event&) { piece->startDrag(true); });
  tap(170, 170);
  EXPECT_EQ(input->dragged(), piece.get());
  input->move(300, 300);
  EXPECT_EQ(at(), std::make_pair(250.0, 250.0));
}

TEST_F(Drag, CancelEndsTheDragWithoutClick) {
  record(*piece, {events::kPointerUp, events::kClick});
  record(*stage, {events::kPointerUp, events::kClick});
  input->press(170, 170);
  piece->startDrag();
  input->move(200, 200);
  input->cancel();
  EXPECT_EQ(input->dragged(), nullptr);
  EXPECT_EQ(log, (Lines{"pointerUp stage/stage"}));
  input->move(400, 400);
  EXPECT_EQ(at(), std::make_pair(130.0, 130.0));
}

TEST_F(Drag, OneDragAtATimeAndStopDragOnlyByTheDraggedObject) {
  auto other = box(*layer, "other", 500, 500, 50, 50);
  input->press(170, 170);
  piece->startDrag();
  other->startDrag();  // replaces the piece's drag
  EXPECT_EQ(input->dragged(), other.get());
  piece->stopDrag();  // not the dragged one: nothing
  EXPECT_EQ(input->dragged(), other.get());
  input->move(180, 170);
  EXPECT_EQ(at(), std::make_pair(100.0, 100.0));
  EXPECT_EQ(other->x(), 510);
  other->stopDrag();
  EXPECT_EQ(input->dragged(), nullptr);
  input->move(300, 300);
  EXPECT_EQ(other->x(), 510);
}

TEST_F(Drag, DestroyedDraggedObjectIsForgotten) {
  std::weak_ptr<Shape> weak = piece;
  input->press(170, 170);
  piece->startDrag();
  layer->removeChildren();
  piece.reset();
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(input->dragged(), nullptr);
  input->move(300, 300);
  input->release(300, 300);
}

TEST_F(Drag, ObjectDetachedWhileDraggedKeepsFollowingHarmlessly) {
  input->press(170, 170);
  piece->startDrag();
  layer->removeChild(piece.get());
  input->move(180, 180);  // no parent: positions are taken in the top-level space
  EXPECT_EQ(input->dragged(), piece.get());
  input->release(180, 180);
  EXPECT_EQ(input->dragged(), nullptr);
}

TEST_F(Drag, DragServiceIsInstalledWhileTheInputLives) {
  EXPECT_EQ(DragService::current(), input.get());
  input.reset();
  EXPECT_EQ(DragService::current(), nullptr);
  piece->startDrag();  // no service: nothing happens
  piece->stopDrag();
}

}  // namespace
}  // namespace input_test
