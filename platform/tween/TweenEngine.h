// The tweens of one loop, in start order: started, taken over and advanced at the loop's tweens step.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {
class Loop;
}

namespace platform::tween {

class TweenEngine : public std::enable_shared_from_this<TweenEngine> {
 public:
  explicit TweenEngine(Loop& loop) : loop_(&loop) {}
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // The engine of the current loop, made and hooked into the loop on first use; null without a loop.
  static std::shared_ptr<TweenEngine> forCurrentLoop(bool create);
  // A tween that never runs, handed out when one cannot be started.
  static std::shared_ptr<Tween> inactive() { return std::shared_ptr<Tween>(new Tween()); }

  std::shared_ptr<Tween> start(const std::shared_ptr<EventDispatcher>& target, double seconds, Props props,
                               Options options);
  // One tweens step at the loop's present time.
  void step();
  double now() const;

  void killTweensOf(const EventDispatcher* target);
  bool isTweening(const EventDispatcher* target) const;
  std::size_t activeCount() const;

 private:
  // Takes the properties of `fresh` from the older tweens of the same target that overlap it in time.
  void takeOver(const Tween& fresh);

  Loop* loop_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  // The tweens of each target, in start order (those ended leave at the end of a step).
  std::unordered_map<const EventDispatcher*, std::vector<Tween*>> byTarget_;
  bool stepping_ = false;
};

}  // namespace platform::tween
