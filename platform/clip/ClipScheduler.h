// Advances every living clip on the loop's frame turns (internal to platform/clip).
#pragma once

#include <memory>
#include <vector>

#include "platform/time/Loop.h"

namespace platform {

class Clip;

class ClipScheduler {
 public:
  static ClipScheduler& instance();

  void add(Clip* clip);
  void remove(Clip* clip);
  // Makes sure the current loop runs the clips at its frame step.
  void hook();
  // One frame turn: every playing clip moves on one frame, then every clip runs what waits on its frame.
  void runFrame();

  // Whether a clip plays or waits to start (the loop keeps frames coming for it).
  bool busy() const;
  size_t liveClips() const { return slots_.size() - holes_; }

 private:
  void compact();

  std::vector<Clip*> slots_;  // in creation order; null where a clip has gone
  size_t holes_ = 0;
  int running_ = 0;
  Loop* loop_ = nullptr;
  Loop::HookId hookId_ = 0;
  std::weak_ptr<void> token_;  // expires with the hook, that is with the loop that holds it
};

}  // namespace platform
