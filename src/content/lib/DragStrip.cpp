/*
 * Moves a vertical strip of items by finger, wheel or preset stop, and tells taps from drags.
 * Input only sets targetY or fingerY_; tick() alone glides y towards the target on each frame,
 * within bottomY and topY, and removes itself once the strip rests. Init() comes first, since it
 * takes the home position and upper bound from the current y and turns press listening on. A press
 * adds move and release listeners on the stage, and the release measures the gap that
 * IsButtonClick() judges.
 */
#include "content/lib/DragStrip.h"

#include <cmath>

#include "platform/display/Stage.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"

namespace moa::content {

using platform::Event;

DragStrip::Members DragStrip::introAge() {
  Members m;
  m.mcLength = 13;
  m.bottomY = 100;
  m.posArr = {0, -400};
  for (int i = 1; i <= 13; ++i) m.effectIdArr.push_back(i);
  m.effects = false;
  m.lockAfterSelected = false;
  return m;
}

DragStrip::Members DragStrip::englishMenu() {
  Members m;
  m.mcLength = 12;
  m.bottomY = -450;
  m.posArr = {160, -300, -450};
  for (int i = 1; i <= 12; ++i) m.effectIdArr.push_back(i);
  return m;
}

DragStrip::Members DragStrip::mathMenu() {
  Members m;
  m.mcLength = 14;
  m.bottomY = -1100;
  m.posArr = {200, -450, -960};
  // The list position is the index given to Effect() and the value is the item number: here
  // Effect(2) lights mcPos4 and Effect(3) lights mcPos3.
  m.effectIdArr = {1, 2, 4, 3};
  for (int i = 5; i <= 14; ++i) m.effectIdArr.push_back(i);
  return m;
}

DragStrip::DragStrip(const platform::ClipInit& init, Members members)
    : Clip(init), members_(std::move(members)) {
  stop();
  bottomY = members_.bottomY;
  effectIdArr = members_.effectIdArr;
  posArr = members_.posArr;
  mcLength = members_.mcLength;
  selectedId = 0;
}

DragStrip::~DragStrip() {
  // The release listener sits on the stage, which outlives the strip.
  stopReleaseListening();
}

std::shared_ptr<platform::Clip> DragStrip::item(int n) const {
  return child<platform::Clip>("mcPos" + std::to_string(n));
}

void DragStrip::allDefault() {
  for (int i = 1; i <= mcLength; ++i) {
    if (auto it = item(i)) it->gotoAndStop("default");
  }
}

void DragStrip::Init() {
  isMouseDown = false;
  // The present y becomes both home and upper bound, so call this while the strip stands at its
  // starting place.
  defaultY = targetY = topY = y();
  allDefault();
  listenPresses(true);
}

void DragStrip::Effect(int index) {
  if (!members_.effects) return;
  if (index < 0 || index >= static_cast<int>(effectIdArr.size())) {
    platform::log::debug("content", "strip ", name(), ": no effect ", index);
    return;
  }
  if (auto it = item(effectIdArr[index])) it->gotoAndStop("effect");
}

void DragStrip::SetPos(int index) {
  if (index < 0 || index >= static_cast<int>(posArr.size())) {
    platform::log::debug("content", "strip ", name(), ": no stop ", index);
    return;
  }
  // Only sets the goal; tick() glides there and clamps a stop that lies outside the bounds.
  targetY = posArr[index];
  startTick();
}

void DragStrip::Reset() {
  isMouseDown = false;
  setY(defaultY);
  // The target moves along with y, or a tick still running would pull the strip back to its old
  // goal.
  targetY = topY = defaultY;
  allDefault();
  listenPresses(true);
}

bool DragStrip::IsButtonClick() const {
  // No gap exists before the first release, so nothing counts as a tap until then.
  return gapY && *gapY < kTap;
}

void DragStrip::Selected(int n) {
  allDefault();
  selectedId = n;
  if (auto it = item(n)) it->gotoAndStop("selected");
  // With the lock on, the strip ignores presses and the wheel until Init() or Reset() turns them
  // on again.
  if (members_.lockAfterSelected) listenPresses(false);
}

void DragStrip::Dispose() {
  listenPresses(false);
  stopReleaseListening();
  stopTick();
  isMouseDown = false;
  selectedId = 0;
  setY(defaultY);
}

void DragStrip::listenPresses(bool on) {
  // pressHandle_ stands for both listeners, which are added and removed together, so repeated
  // calls with the same value change nothing.
  if (on && !pressHandle_) {
    pressHandle_ = this->on(platform::events::kPointerDown, [this](Event& e) { press(e); });
    wheelHandle_ = this->on(platform::events::kWheel, [this](Event& e) { wheel(e); });
  } else if (!on && pressHandle_) {
    removeEventListener(platform::events::kPointerDown, pressHandle_);
    removeEventListener(platform::events::kWheel, wheelHandle_);
    pressHandle_.reset();
    wheelHandle_.reset();
  }
}

platform::DisplayObject* DragStrip::hostStage() const {
  if (auto m = main_.lock()) {
    if (auto* s = m->stage()) return s;
  }
  return stage();
}

void DragStrip::press(Event& e) {
  auto* p = dynamic_cast<platform::PointerEvent*>(&e);
  if (!p) return;
  isMouseDown = true;
  fingerY_ = p->stageY();
  // Keeps the distance between strip and finger so that the strip does not jump. Pressed at y 100
  // with the finger at 300 this is -200, and a finger at 250 gives the target 50.
  downPosY = y() - fingerY_;
  prevY = y();
  // A press halts a glide at once, also when the finger is lifted before the next tick.
  targetY = y();
  platform::DisplayObject* s = hostStage();
  // A second press before the release reuses the listeners already there instead of adding another
  // pair.
  if (s && !releaseHandle_) {
    releaseOn_ = s->weak_from_this();
    releaseHandle_ = s->on(platform::events::kPointerUp, [this](Event& ev) { release(ev); });
    moveHandle_ = s->on(platform::events::kPointerMove, [this](Event& ev) {
      if (auto* m = dynamic_cast<platform::PointerEvent*>(&ev)) fingerY_ = m->stageY();
    });
  }
  startTick();
}

void DragStrip::wheel(Event& e) {
  auto* w = dynamic_cast<platform::WheelEvent*>(&e);
  // While a finger holds the strip, tick() takes the target from the finger, so the wheel is
  // ignored.
  if (!w || isMouseDown) return;
  // From where a glide is heading, so that quick notches add up; within the bounds a release keeps.
  const double from = following() ? targetY : y();
  targetY = from + w->notches * kWheelStep;
  if (targetY > topY) targetY = topY;
  if (targetY < bottomY) targetY = bottomY;
  // Keeps containers further up from scrolling on the same notch.
  e.stopPropagation();
  startTick();
}

void DragStrip::release(Event& e) {
  if (auto* p = dynamic_cast<platform::PointerEvent*>(&e)) fingerY_ = p->stageY();
  isMouseDown = false;
  currY = y();
  // Measures how far the strip travelled, not the finger: from y 200 at the press to 185 at the
  // release is a gap of 15.
  gapY = std::fabs(currY - prevY);
  stopReleaseListening();
}

void DragStrip::stopReleaseListening() {
  // The stage is held weakly, so if it has gone already only the handles are dropped.
  if (auto s = releaseOn_.lock()) {
    if (releaseHandle_) s->removeEventListener(platform::events::kPointerUp, releaseHandle_);
    if (moveHandle_) s->removeEventListener(platform::events::kPointerMove, moveHandle_);
  }
  releaseOn_.reset();
  releaseHandle_.reset();
  moveHandle_.reset();
}

void DragStrip::startTick() {
  // One frame listener at most; a second would move the strip twice per frame.
  if (tickHandle_) return;
  tickHandle_ = on(platform::events::kEnterFrame, [this](Event&) { tick(); });
}

void DragStrip::stopTick() {
  if (!tickHandle_) return;
  removeEventListener(platform::events::kEnterFrame, tickHandle_);
  tickHandle_.reset();
}

void DragStrip::tick() {
  if (isMouseDown) {
    // The target may pass the bounds during a drag, as only y is clamped below; after the release
    // the target is clamped as well.
    targetY = fingerY_ + downPosY;
  } else {
    if (targetY > topY) targetY = topY;
    if (targetY < bottomY) targetY = bottomY;
  }
  // The step is proportional to the distance left, so the glide slows down as it nears the target.
  speed = (targetY - y()) * kFollow;
  double h = y() + speed;
  // A held strip never counts as resting: moves only store fingerY_, and without ticks the strip
  // would stop following.
  bool rest = !isMouseDown && std::fabs(speed) < kRest;
  if (rest) speed = 0;
  if (h > topY) h = topY;
  if (h < bottomY) h = bottomY;
  setY(h);
  // The last small step has been applied by now; the next press, notch or SetPos() starts the
  // ticks again.
  if (rest) stopTick();
}

}  // namespace moa::content
