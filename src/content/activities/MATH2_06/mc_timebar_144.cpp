/*
 * Counts ticks and slides a mask to show the time used, sending a complete event at two warning
 * points and at the end. Listeners tell the three apart by currState. Init must set the lengths
 * before Start, which does not reset the count itself.
 */
#include "content/activities/MATH2_06/mc_timebar_144.h"

#include <cmath>

#include "content/activities/frame/ClipHabits.h"
#include "platform/log/Log.h"

namespace moa::activities::crossword {

// An empty currState means that no warning has been given yet.
mc_timebar_144::mc_timebar_144(const platform::ClipInit& init) : Clip(init) {
  addFrameScript(1, [this] {
    stop();
    currState.clear();
  });
}

mc_timebar_144::~mc_timebar_144() = default;

std::shared_ptr<platform::Clip> mc_timebar_144::part(const char* name) const {
  return std::dynamic_pointer_cast<platform::Clip>(getChildByName(name));
}

void mc_timebar_144::Init(double aTime, double hTime0, double hTime1) {
  currState.clear();
  isPlay = false;
  frameCheck = 0;
  tick_.run(*this, false);
  gotoAndStop(1);
  if (auto watch = part("mcWatch")) watch->gotoAndStop(1);
  auto line = part("mcLine");
  if (line) {
    if (auto inner = std::dynamic_pointer_cast<platform::Clip>(line->getChildByName("mc")))
      inner->gotoAndStop(1);
    line->gotoAndStop("ready");
  }
  auto mask = getChildByName("mcMask");
  if (mask) mask->setX(0);
  if (!(aTime > 0)) {
    // A length of 0 would make every step infinite and never end the game.
    platform::log::warn("crossword", "time bar: the game length must be positive, not ", aTime);
    allTime = 0;
    dx = 0;
    return;
  }
  allTime = static_cast<int>(std::lround(aTime * kTicksPerSecond));
  // Width per tick, so the mask has moved by its full width at the end; without a mask the clock
  // still runs.
  dx = (mask ? mask->width() : 0) / allTime;
  hurryTime0 = static_cast<int>(std::lround(hTime0 * kTicksPerSecond));
  hurryTime1 = static_cast<int>(std::lround(hTime1 * kTicksPerSecond));
}

void mc_timebar_144::Start(double) {
  if (allTime <= 0) return;
  isPlay = true;
  if (auto watch = part("mcWatch")) watch->gotoAndPlay(1);
  if (auto line = part("mcLine")) line->gotoAndPlay("view");
  tick_.run(*this, true);
}

// The tests for equality work because the count rises by exactly one per tick. With 180, 60 and 10
// seconds the warnings come after 120 and 170 seconds.
void mc_timebar_144::onEnter() {
  ++frameCheck;
  if (auto mask = getChildByName("mcMask")) mask->setX(-(dx * frameCheck));
  if (frameCheck == allTime - hurryTime0) {
    gotoAndStop(2);
    if (auto line = part("mcLine")) {
      if (auto inner = std::dynamic_pointer_cast<platform::Clip>(line->getChildByName("mc")))
        inner->gotoAndStop(2);
    }
    signal("HURRY0");
  }
  if (frameCheck == allTime - hurryTime1) {
    gotoAndStop(3);
    signal("HURRY1");
  }
  if (frameCheck == allTime) {
    // The tick is stopped and isPlay cleared before the event, so listeners meet a bar that has
    // already finished.
    tick_.run(*this, false);
    currState = "END";
    isPlay = false;
    habits::sendComplete(*this);
  }
}

void mc_timebar_144::signal(const char* state) {
  currState = state;
  habits::sendComplete(*this);
}

// Leaves isPlay and the count untouched; Resume needs isPlay to tell a paused bar from a stopped
// one.
void mc_timebar_144::Pause() {
  tick_.run(*this, false);
}

void mc_timebar_144::Resume() {
  if (isPlay) tick_.run(*this, true);
}

void mc_timebar_144::Stop() {
  isPlay = false;
  tick_.run(*this, false);
}

}  // namespace moa::activities::crossword
