/*
 * Runs a countdown from frame ticks: Init sets the limit, Start, Pause, Resume and Stop switch one
 * shared tick on or off, and tick turns frames into seconds, redraws the time and signals the
 * listener. Pausing keeps both the seconds left and the part of a second already counted.
 */
#include "content/activities/EN_C_05/WordsPractice_TimeScoreClip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/display/Stage.h"

namespace moa::activities {

WordsPractice_TimeScoreClip::WordsPractice_TimeScoreClip(const platform::ClipInit& init) : Clip(init) {}

WordsPractice_TimeScoreClip::~WordsPractice_TimeScoreClip() = default;

void WordsPractice_TimeScoreClip::show(const char* field, int value) {
  const std::string text = std::to_string(value);
  if (auto main = child<platform::TextField>(field)) main->setText(text);
  // The shadow is a second field named after the first, as "txtTimeShadow" is after "txtTime", and
  // must carry the same text.
  if (auto shadow = child<platform::TextField>(std::string(field) + "Shadow")) shadow->setText(text);
}

void WordsPractice_TimeScoreClip::Init(int timeLimit, int questionTotal) {
  limit_ = timeLimit;
  total_ = questionTotal;
  show("txtTime", limit_);
  show("txtDone", total_);
  show("txtTotal", total_);
  seconds_ = limit_;
  ticks_ = 0;
  isTimeOut = false;
  isStart = false;
}

void WordsPractice_TimeScoreClip::Start() {
  isStart = true;
  tickOn(true);
}

void WordsPractice_TimeScoreClip::Pause() {
  tickOn(false);
}

void WordsPractice_TimeScoreClip::Resume() {
  tickOn(true);
}

void WordsPractice_TimeScoreClip::Stop() {
  isStart = false;
  tickOn(false);
}

void WordsPractice_TimeScoreClip::UpdateQuestionNum(int count) {
  show("txtDone", total_ - count);
}

void WordsPractice_TimeScoreClip::tickOn(bool on) {
  tick_.run(*this, on);
}

int WordsPractice_TimeScoreClip::framesPerSecond() const {
  platform::Stage* s = stage() ? stage() : platform::Stage::current();
  double rate = s ? s->frameRate() : 30.0;
  // Rounds to the nearest whole rate, so 29.97 counts as 30 ticks; the floor of 1 covers a rate of
  // 0.
  return std::max(1, static_cast<int>(std::lround(rate)));
}

void WordsPractice_TimeScoreClip::tick() {
  // A count already at 0 goes no further (a Resume after the time-out).
  if (seconds_ <= 0) {
    tickOn(false);
    return;
  }
  if (++ticks_ < framesPerSecond()) return;
  ticks_ = 0;
  --seconds_;
  show("txtTime", seconds_);
  if (seconds_ == kWarningSeconds) {
    habits::sendComplete(*this);
  } else if (seconds_ == 0) {
    // Set before the signal, so a listener can tell the end from the 10-second warning.
    isTimeOut = true;
    tickOn(false);
    habits::sendComplete(*this);
  }
}

}  // namespace moa::activities
