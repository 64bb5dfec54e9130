/*
 * Registers timers and frame ticks with the current loop while they run, and turns a due timer
 * into events. start() remembers the loop and stop() leaves that same one, whichever loop is
 * current by then. The destructors call stop() because the loop is given a raw pointer.
 */
#include "platform/time/Timer.h"

#include <algorithm>
#include <utility>

#include "platform/time/Loop.h"

namespace platform {

Timer::Timer(double delayMs, int repeatCount) : delay_(std::max(1.0, delayMs)), repeat_(std::max(0, repeatCount)) {}

Timer::~Timer() { stop(); }

void Timer::start() {
  if (running_ || closed_) return;
  if (repeat_ > 0 && count_ >= repeat_) return;
  Loop& loop = Loop::current();
  running_ = true;
  loop_ = &loop;
  dueAt_ = loop.now() + delay_;
  loop.addTimer(this);
}

void Timer::stop() {
  if (!running_) return;
  running_ = false;
  if (Loop* loop = std::exchange(loop_, nullptr)) loop->removeTimer(this);
}

void Timer::close() {
  closed_ = true;
  stop();
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(double ms) {
  delay_ = std::max(1.0, ms);
  if (running_ && loop_) dueAt_ = loop_->now() + delay_;
}

void Timer::fire() {
  // Holds a shared timer while its listeners run, since one may drop the last reference.
  auto keep = weak_from_this().lock();
  ++count_;
  // Adding to the old due time keeps a late firing from shifting the schedule: due at 100 with
  // delay 50, the next is 150 even if this one ran at 110.
  dueAt_ += delay_;
  bool done = repeat_ > 0 && count_ >= repeat_;
  // Stopped before the dispatch, so a listener that calls reset() and start() is not stopped again
  // afterwards.
  if (done) stop();
  Loop::guard("timer", [&] {
    Event e(events::kTimer);
    dispatchEvent(e);
  });
  if (done) {
    Loop::guard("timer", [&] {
      Event e(events::kTimerComplete);
      dispatchEvent(e);
    });
  }
}

FrameTick::FrameTick(std::function<void()> fn) : fn_(std::move(fn)) {}

FrameTick::~FrameTick() { stop(); }

void FrameTick::start() {
  if (running_ || closed_) return;
  Loop& loop = Loop::current();
  running_ = true;
  loop_ = &loop;
  loop.addTick(this);
}

void FrameTick::close() {
  closed_ = true;
  stop();
}

void FrameTick::stop() {
  if (!running_) return;
  running_ = false;
  if (Loop* loop = std::exchange(loop_, nullptr)) loop->removeTick(this);
}

}  // namespace platform
