// The one loop of the program: the fixed order of a turn, the clock, and the queues that feed each step.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/time/Clock.h"

namespace platform {

class Timer;
class FrameTick;

class Loop : public FrameBroadcast {
 public:
  // The steps of one turn, in order.
  enum class Step { Input, Timers, Frame, Tweens, Completions, Deferred, Render };

  // The newest loop alive is the current one.
  explicit Loop(Clock& clock);
  ~Loop() override;
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  static Loop& current();
  static Loop* currentOrNull();

  Clock& clock() { return clock_; }
  double now() const { return clock_.now(); }

  // Frames per second of ticks and clips: the current stage's rate, or 30 without a stage.
  double frameRate() const;
  double frameInterval() const { return 1000.0 / frameRate(); }
  uint64_t frameCount() const { return frameCount_; }

  // Step 1: input from the host, delivered in arrival order.
  void postInput(std::function<void()> fn);
  // Step 5: completions; safe to call from any thread (the wakeup is then called on that thread).
  void post(std::function<void()> fn);
  void setWakeup(std::function<void()> wake);
  // Step 6: runs at the end of this turn, or of the next one when asked for during step 6.
  void callLater(std::function<void()> fn);
  // Step 6: keeps `obj` alive until the end of the turn, then lets it go.
  void deferRelease(std::shared_ptr<void> obj);

  // Work that other facilities run at a step every turn (Frame hooks only on frame turns; Input hooks
  // before the turn's input is delivered, the others after the step's own work). `busy` says
  // whether the hook has work on the coming frames (an animation under way, a sound to follow): while one
  // says so, frame turns keep coming; a hook without it never asks for frames.
  using HookId = int;
  HookId addHook(Step step, std::function<void()> fn, std::function<bool()> busy = {});
  void removeHook(HookId id);

  // One turn at the clock's present time.
  void runTurn();
  // Virtual clocks only: runs every turn that falls in the next `ms` milliseconds, each at its exact
  // time (frame boundaries and timer due times), then one turn at the end.
  void advance(double ms);
  // The earliest time at which a turn has work: now while input or completions wait, else when a timer is
  // due or a frame is needed (infinity when neither). Frames are
  // needed while a tick runs, an object listens for enterFrame or a hook is busy. A host with nothing
  // due sleeps until input comes.
  double nextDue() const;
  // Whether the coming frame turns have work (see nextDue).
  bool wantsFrames() const;
  // The next frame boundary or timer, whether or not the frame has work: for stepping frame by frame.
  double nextTurnAt() const;
  // Whether anything waits in the input, completion or deferred queues.
  bool hasPending() const;

  // Runs `fn`, logging an exception with its origin instead of letting it leave the loop.
  static void guard(const std::string& origin, const std::function<void()>& fn);

  // FrameBroadcast: display objects with "enterFrame" listeners.
  void subscribe(DisplayObject* obj) override;
  void unsubscribe(DisplayObject* obj) override;

 private:
  friend class Timer;
  friend class FrameTick;
  void addTimer(Timer* t);
  void removeTimer(Timer* t);
  void addTick(FrameTick* t);
  void removeTick(FrameTick* t);
  // The next timer, or the next frame while frames are wanted (infinity when neither).
  double nextScheduled() const;
  void runTimers();
  void runFrame();
  void runHooks(Step step);
  void runCompletions();
  void runDeferred();

  Clock& clock_;
  double nextFrameAt_ = 0;
  uint64_t frameCount_ = 0;
  std::deque<std::function<void()>> input_;
  mutable std::mutex postMutex_;
  std::deque<std::function<void()>> posted_;
  std::function<void()> wake_;
  std::deque<std::function<void()>> later_;
  std::vector<std::shared_ptr<void>> released_;
  std::vector<Timer*> timers_;
  // The timers due in the turn under way, as a heap by due time then start order (null once removed).
  struct DueTimer {
    double due;
    uint64_t seq;
    Timer* timer;
  };
  std::vector<DueTimer> due_;
  std::vector<FrameTick*> ticks_;
  std::vector<DisplayObject*> frameListeners_;
  struct Hook {
    HookId id;
    Step step;
    std::function<void()> fn;
    std::function<bool()> busy;
  };
  std::vector<Hook> hooks_;
  HookId nextHook_ = 1;
  Loop* previous_ = nullptr;
};

}  // namespace platform
