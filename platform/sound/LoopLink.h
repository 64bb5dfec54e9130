// The sound facility's tie to the current loop: a per-turn poll, and posting from worker threads that is
// safe even when the loop has gone away meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace platform {

class Loop;

class LoopLink {
 public:
  // The link of the current loop, made on first use; null without a loop. Making it installs a hook
  // that calls the turn work every turn, at the completions step.
  static std::shared_ptr<LoopLink> current();
  // What every linked loop runs each turn (and whether it has work on the coming frames, see
  // Loop::addHook), and what runs once when a linked loop ends.
  static void setTurnWork(std::function<void()> fn, std::function<bool()> busy = {});
  static void setLoopEnded(std::function<void()> fn);

  // Any thread: queues `fn` on the loop. False (and `fn` dropped) once the loop has ended.
  bool post(std::function<void()> fn);
  bool alive() const;

  explicit LoopLink(Loop* loop) : loop_(loop) {}

 private:
  friend struct LoopLinkGuard;
  mutable std::mutex mutex_;
  Loop* loop_;
};

}  // namespace platform
