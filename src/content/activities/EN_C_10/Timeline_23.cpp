/*
 * Counts minutes and seconds down by rendered frames, not by a clock. Init loads the time and
 * Start turns the tick on; enterListener then gathers ticks until a second's worth has passed,
 * steps the fields and rewrites the digits. At 00:00 the clip stops itself and sends its
 * completion.
 */
#include "content/activities/EN_C_10/Timeline_23.h"

#include <algorithm>
#include <cmath>

#include "content/lib/Make00.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/time/Loop.h"

namespace moa::activities {

namespace {

// Frames per second as a whole number: the stage's rate, or the loop's when the clip is off the display.
int framesPerSecond(const platform::DisplayObject& clip) {
  // Read again at every tick, so a changed rate counts at once. 29.97 rounds to 30, and the floor
  // of 1 makes a rate of 0 count one second per tick.
  double rate = clip.stage() ? clip.stage()->frameRate() : platform::Loop::current().frameRate();
  return std::max(1, static_cast<int>(std::lround(rate)));
}

}  // namespace

Timeline_23::Timeline_23(const platform::ClipInit& init) : Clip(init) {
  habits::setPlay(*this, false);
}

Timeline_23::~Timeline_23() = default;

void Timeline_23::Init(int maxTime) {
  minNum = maxTime / 60;
  secNum = maxTime % 60;
  maxTimeNum = maxTime;
  insertStr();
}

void Timeline_23::Start() {
  habits::setPlay(*this, true);
  tick(true);
}

void Timeline_23::Stop() {
  habits::setPlay(*this, false);
  tick(false);
}

void Timeline_23::Pause() {
  tick(false);
}

void Timeline_23::Resume() {
  tick(true);
}

void Timeline_23::tick(bool on) {
  // A second Start or Resume adds nothing.
  tick_.run(*this, on);
}

void Timeline_23::enterListener() {
  if (++secCheckNum < framesPerSecond(*this)) return;
  secCheckNum = 0;
  --secNum;
  // From 05:00 the second falls to -1 and becomes 59 while the minute drops to 4, giving 04:59.
  if (secNum < 0) {
    secNum = 59;
    if (minNum > 0) --minNum;
  } else if (secNum == 0 && minNum == 0) {
    insertStr();
    // Stopped before the completion goes out, so a listener may call Init and Start without this
    // Stop undoing it.
    Stop();
    habits::sendComplete(*this);
    return;
  }
  insertStr();
}

void Timeline_23::insertStr() {
  auto write = [this](const char* name, int value) {
    const std::string digits = tslib::Make00(value);
    for (std::string field : {std::string(name), std::string(name) + "Shadow"}) {
      if (auto t = child<platform::TextField>(field)) t->setText(digits);
    }
  };
  write("txtMinute", minNum);
  write("txtSecond", secNum);
}

}  // namespace moa::activities
