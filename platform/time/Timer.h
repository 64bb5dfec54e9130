// A timer on the loop: fires "timer" every `delay` ms, and "timerComplete" after `repeatCount` firings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/event/EventDispatcher.h"
#include "platform/time/Closable.h"

namespace platform {

class Loop;

class Timer : public EventDispatcher, public Closable {
 public:
  // A repeat count of 0 repeats forever.
  explicit Timer(double delayMs, int repeatCount = 0);
  ~Timer() override;

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();
  // Stops for good: a closed timer never starts again.
  void close() override;

  bool running() const { return running_; }
  int currentCount() const { return count_; }
  double delay() const { return delay_; }
  // Takes effect from the next firing on (a running timer restarts its interval).
  void setDelay(double ms);
  int repeatCount() const { return repeat_; }
  void setRepeatCount(int n) { repeat_ = n; }

  double dueAt() const { return dueAt_; }

 private:
  friend class Loop;
  void fire();

  double delay_;
  int repeat_;
  int count_ = 0;
  bool running_ = false;
  bool closed_ = false;
  double dueAt_ = 0;
  uint64_t startSeq_ = 0;
  Loop* loop_ = nullptr;  // the loop it runs on, while running
  std::size_t slot_ = 0;  // index in the loop's list while running
  int queued_ = 0;        // entries in the loop's list of timers due in the turn under way
};

// A callback run on every frame turn, in the order the ticks were started.
class FrameTick : public Closable {
 public:
  explicit FrameTick(std::function<void()> fn);
  ~FrameTick() override;
  void start();
  void stop();
  // Stops for good: a closed tick never starts again.
  void close() override;
  bool running() const { return running_; }

 private:
  friend class Loop;
  std::function<void()> fn_;
  Loop* loop_ = nullptr;  // the loop it runs on, while running
  bool running_ = false;
  bool closed_ = false;
};

}  // namespace platform
