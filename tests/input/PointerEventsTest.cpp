// Press, release, click, move and roll-out as the pointer goes over the display tree.
#include "InputFixture.h"

namespace input_test {
namespace {

// stage > btn at (100,100) > img (0,0 200x100); other at (500,100) 200x100.
struct Pointer : InputFixture {
  ContainerPtr btn;
  std::shared_ptr<Shape> img, other;

  // On the stage, img covers 100..300 x 100..200 and other 500..700 x 100..200. The tests use
  // (150,150) for img, (600,150) for other and (1500,900) for the bare stage.
  Pointer() {
    btn = group(*stage, "btn", 100, 100);
    img = box(*btn, "img", 0, 0, 200, 100);
    other = box(*stage, "other", 500, 100, 200, 100);
  }
};

// All nine lines come from one shared log, so they also show that each event finishes bubbling,
// from img up to the stage, before the next one starts.
TEST_F(Pointer, PressAndReleaseOnOneObjectBubbleAndReleaseComesBeforeClick) {
  record(*img, {events::kPointerDown, events::kPointerUp, events::kClick});
  record(*btn, {events::kPointerDown, events::kPointerUp, events::kClick});
  record(*stage, {events::kPointerDown, events::kPointerUp, events::kClick});
  tap(150, 150);
  EXPECT_EQ(log, (Lines{"pointerDown img/img", "pointerDown btn/img", "pointerDown stage/img",
                        "pointerUp img/img", "pointerUp btn/img", "pointerUp stage/img", "click img/img",
                        "click btn/img", "click stage/img"}));
}

struct ClickCase {
  const char* name;
  double pressX, pressY;
  // Visited between press and release. Where the pointer went in the meantime does not matter,
  // only the objects under its two ends.
  std::vector<std::pair<double, double>> moves;
  double releaseX, releaseY;
  Lines expected;  // pointerDown, pointerUp and click reaching the stage
};

TEST_F(Pointer, ClickNeedsPressAndReleaseOnTheSameObject) {
  const ClickCase cases[] = {
      {"same object",
       150,
       150,
       {},
       160,
       160,
       {"pointerDown stage/img", "pointerUp stage/img", "click stage/img"}},
      {"released on another object",
       150,
       150,
       {},
       600,
       150,
       {"pointerDown stage/img", "pointerUp stage/other"}},
      {"released on the stage", 150, 150, {}, 1500, 900, {"pointerDown stage/img", "pointerUp stage/stage"}},
      {"pressed on the stage, released on an object",
       1500,
       900,
       {},
       150,
       150,
       {"pointerDown stage/stage", "pointerUp stage/img"}},
      {"left and came back before the release",
       150,
       150,
       {{600, 150}, {1500, 900}, {150, 150}},
       150,
       150,
       {"pointerDown stage/img", "pointerUp stage/img", "click stage/img"}},
      {"stage to stage",
       1500,
       900,
       {},
       1400,
       800,
       {"pointerDown stage/stage", "pointerUp stage/stage", "click stage/stage"}},
  };
  // Registered once, outside the loop; doing it per row would log each event several times. The
  // stage is enough, as these events bubble up to it with their target unchanged.
  record(*stage, {events::kPointerDown, events::kPointerUp, events::kClick});
  for (const auto& c : cases) {
    log.clear();
    input->press(c.pressX, c.pressY);
    for (auto [x, y] : c.moves) input->move(x, y);
    input->release(c.releaseX, c.releaseY);
    EXPECT_EQ(log, c.expected) << c.name;
  }
}

// The press hides img and shows pressedImg, so the image under the release is not the one under
// the press. With children as targets that would be no click; with mouseChildren off both ends are
// the button, and it gets one.
TEST_F(Pointer, ChildrenOfAButtonWithMouseChildrenOffClickTheButton) {
  // A button that swaps its image while pressed still gets its click when it closes its children.
  auto pressedImg = box(*btn, "pressedImg", 0, 0, 200, 100);
  pressedImg->setVisible(false);
  btn->setMouseChildren(false);
  btn->on(events::kPointerDown, [&](Event&) {
    pressedImg->setVisible(true);
    img->setVisible(false);
  });
  record(*btn, {events::kClick});
  tap(150, 150);
  EXPECT_EQ(log, (Lines{"click btn/btn"}));
}

TEST_F(Pointer, PressedObjectRemovedBeforeReleaseGetsNoClick) {
  record(*stage, {events::kClick, events::kPointerUp});
  // Img has two owners, the button's child list and the fixture's pointer. Both are dropped below,
  // so expiry proves that the press keeps no owning reference of its own.
  std::weak_ptr<Shape> imgWeak = img;
  input->press(150, 150);
  btn->removeChild(img.get());
  img.reset();  // destroyed: the input holds it weakly
  EXPECT_TRUE(imgWeak.expired());
  input->release(150, 150);
  EXPECT_EQ(log, (Lines{"pointerUp stage/stage"}));
}

// Here img stays alive and in the tree. The release is hit-tested afresh, finds the stage instead
// of the pressed object, and so gives no click.
TEST_F(Pointer, PressedObjectHiddenBeforeReleaseGetsNoClick) {
  record(*stage, {events::kClick, events::kPointerUp});
  input->press(150, 150);
  img->setVisible(false);
  input->release(150, 150);
  EXPECT_EQ(log, (Lines{"pointerUp stage/stage"}));
}

TEST_F(Pointer, ReleaseListenerRemovingTheTargetCancelsTheClick) {
  record(*img, {events::kClick});
  // The release is delivered before the click, and this listener runs in between. The fixture
  // still owns img, so it is being out of the tree, not destruction, that stops the click.
  img->on(events::kPointerUp, [&](Event&) { btn->removeChild(img.get()); });
  tap(150, 150);
  EXPECT_TRUE(log.empty());
}

TEST_F(Pointer, ClickListenerDestroyingTheWholeSubtreeIsSafe) {
  std::weak_ptr<Container> btnWeak = btn;
  record(*stage, {events::kClick});
  // The listener drops the last outside owners of the objects whose event is being delivered.
  // Delivery must keep them alive until it ends and then let go, which the weak pointer checks
  // after the tap.
  img->on(events::kClick, [&](Event&) {
    stage->removeChild(btn.get());
    btn.reset();
    img.reset();
  });
  tap(150, 150);
  EXPECT_TRUE(btnWeak.expired());
  // The click still bubbled along the path taken at its start.
  EXPECT_EQ(log, (Lines{"click stage/img"}));
  // Later input over the place where it was is fine.
  tap(150, 150);
  // Only the last line is compared, since the log still holds the first click. The second tap
  // finds nothing there but the stage.
  EXPECT_EQ(log.back(), "click stage/stage");
}

// The press at stage (300,140) is (200,40) in btn, which lies at (100,100), and half of that,
// (100,20), in img, which is scaled by 2. Stage coordinates stay the same for each listener while
// local ones follow the current target.
TEST_F(Pointer, CoordinatesAreStageAndLocalToTheCurrentTarget) {
  img->setScale(2);  // img: 100,100 .. 500,300 on the stage
  std::vector<std::string> seen;
  auto note = [&](Event& e) {
    auto& p = static_cast<PointerEvent&>(e);
    seen.push_back(nameOf(e.currentTarget()) + " " + std::to_string(int(p.stageX())) + "," +
                   std::to_string(int(p.stageY())) + " " + std::to_string(int(p.localX())) + "," +
                   std::to_string(int(p.localY())));
  };
  img->on(events::kPointerDown, note);
  btn->on(events::kPointerDown, note);
  stage->on(events::kPointerDown, note);
  input->press(300, 140);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"img 300,140 100,20", "btn 300,140 200,40", "stage 300,140 300,140"}));
}

TEST_F(Pointer, RollOutWhenThePointerLeavesEvenWhilePressed) {
  record(*img, {events::kRollOut, events::kRollOver});
  record(*btn, {events::kRollOut, events::kRollOver, events::kClick});
  record(*stage, {events::kRollOut, events::kRollOver, events::kPointerUp});
  input->move(1500, 900);  // the stage is entered
  log.clear();
  // No move came before this press, so the press itself has to bring the pointer in: btn and then
  // img are rolled over, outermost first. Leaving runs the other way round.
  input->press(150, 150);
  input->move(160, 150);  // within the button: nothing
  input->move(600, 150);  // leaves the button while pressed
  // Btn records clicks too; the log shows none, because the press was on img and the release is on
  // other.
  input->release(600, 150);
  // Not bubbling, deepest first: the stage's listener sees neither roll-out, only the stage's own events.
  EXPECT_EQ(log, (Lines{"rollOver btn/btn", "rollOver img/img", "rollOut img/img", "rollOut btn/btn",
                        "pointerUp stage/other"}));
}

TEST_F(Pointer, MovingBetweenChildrenRollsOutOnlyWhatIsLeft) {
  // Second covers 200..300 on the stage and lies above img, being added later. So x = 120 is img
  // and x = 250 is second, both inside btn, which is entered once and never left.
  auto second = box(*btn, "second", 100, 0, 100, 100);  // over img's right half
  record(*img, {events::kRollOut, events::kRollOver});
  record(*second, {events::kRollOut, events::kRollOver});
  record(*btn, {events::kRollOut, events::kRollOver});
  input->move(120, 150);
  input->move(250, 150);
  input->move(120, 150);
  EXPECT_EQ(log, (Lines{"rollOver btn/btn", "rollOver img/img", "rollOut img/img", "rollOver second/second",
                        "rollOut second/second", "rollOver img/img"}));
}

TEST_F(Pointer, MoveBubblesFromTheObjectUnderThePointer) {
  record(*stage, {events::kPointerMove});
  input->move(150, 150);
  input->move(600, 150);
  input->move(1500, 900);
  EXPECT_EQ(log, (Lines{"pointerMove stage/img", "pointerMove stage/other", "pointerMove stage/stage"}));
}

TEST_F(Pointer, RollOutListenerDestroyingWhatWasLeftIsSafe) {
  std::weak_ptr<Container> btnWeak = btn;
  // The first roll-out (the image's) destroys the button, which is still to get its own.
  img->on(events::kRollOut, [&](Event&) {
    stage->removeChild(btn.get());
    btn.reset();
    img.reset();
  });
  // The recorder stores names, not pointers, so btn's line outlives btn.
  record(*btnWeak.lock(), {events::kRollOut});
  record(*other, {events::kRollOver});
  input->move(150, 150);
  input->move(600, 150);
  EXPECT_TRUE(btnWeak.expired());
  EXPECT_EQ(log, (Lines{"rollOut btn/btn", "rollOver other/other"}));
  input->move(150, 150);
  EXPECT_EQ(targetAt(150, 150), "stage");
}

TEST_F(Pointer, RollOverListenerHidingTheTargetSendsThePressBelow) {
  // A press rolls over the object first, and here that hides it. The target must be looked up
  // again afterwards: btn, no longer under the pointer, gets a roll-out and the stage gets the
  // press.
  img->on(events::kRollOver, [&](Event&) { btn->setVisible(false); });
  record(*btn, {events::kRollOut, events::kPointerDown});
  record(*stage, {events::kPointerDown});
  input->press(150, 150);
  EXPECT_EQ(log, (Lines{"rollOut btn/btn", "pointerDown stage/stage"}));
}

TEST_F(Pointer, HiddenButtonTakesNoInput) {
  btn->setVisible(false);
  // Both the button and its image record every pointer event, so an empty log covers moves and
  // roll-overs as well as presses.
  recordAll(*btn);
  recordAll(*img);
  input->move(150, 150);
  tap(150, 150);
  input->move(160, 160);
  EXPECT_TRUE(log.empty());
}

// Img records releases too, so the missing "pointerUp img/img" shows that a cancel goes straight
// to the stage. The roll-out follows, because after a cancel the pointer is over nothing.
TEST_F(Pointer, CancelSendsReleaseToTheStageOnlyAndNoClick) {
  recordAll(*img);
  record(*stage, {events::kPointerUp, events::kClick});
  input->press(150, 150);
  log.clear();
  input->cancel();
  EXPECT_FALSE(input->isPressed());
  EXPECT_EQ(log, (Lines{"pointerUp stage/stage", "rollOut img/img"}));
  // The press is forgotten: a release on the same object gives no click.
  log.clear();
  // The cancel left img, so this release enters it again: the roll-over comes first, then the
  // release, and no click.
  input->release(150, 150);
  EXPECT_EQ(log, (Lines{"rollOver img/img", "pointerUp img/img", "pointerUp stage/img"}));
}

TEST_F(Pointer, CancelWithNothingPressedSendsNoRelease) {
  // Only releases are recorded, so any roll-out sent by the cancel would not show in the log.
  record(*stage, {events::kPointerUp});
  input->move(150, 150);
  input->cancel();
  EXPECT_TRUE(log.empty());
}

TEST_F(Pointer, StageDestroyedBeforeTheInputIsIgnored) {
  // Each call must cope with a stage that is gone. A key then has no listener that could prevent
  // it, so the host is still told to do its own action.
  auto* raw = input.get();
  stage.reset();
  raw->press(10, 10);
  raw->move(20, 20);
  raw->release(20, 20);
  raw->cancel();
  EXPECT_TRUE(raw->keyDown(kKeyBack));
}

}  // namespace
}  // namespace input_test
