// A string-typed event: its type, whether it bubbles, and its target and current target while dispatched.
#pragma once

#include <string>

namespace platform {

class EventDispatcher;

// Event types the platform itself sends.
namespace events {
inline constexpr const char* kComplete = "complete";
inline constexpr const char* kEnterFrame = "enterFrame";
inline constexpr const char* kAdded = "added";                       // bubbles, on the added child
inline constexpr const char* kRemoved = "removed";                   // bubbles, on the removed child
inline constexpr const char* kAddedToStage = "addedToStage";         // each object that reaches the stage
inline constexpr const char* kRemovedFromStage = "removedFromStage"; // each object that leaves it
inline constexpr const char* kTimer = "timer";
inline constexpr const char* kTimerComplete = "timerComplete";
inline constexpr const char* kSoundComplete = "soundComplete";
inline constexpr const char* kIoError = "ioError";
inline constexpr const char* kActivate = "activate";
inline constexpr const char* kDeactivate = "deactivate";
}  // namespace events

class Event {
 public:
  enum class Phase { None, AtTarget, Bubbling };

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }

  // Valid while the event is being dispatched (the dispatch keeps them alive).
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }
  Phase phase() const { return phase_; }

  void stopPropagation() { stopped_ = true; }
  void stopImmediatePropagation() { stopped_ = immediateStopped_ = true; }
  // Only a cancelable event's default action can be prevented.
  void preventDefault() {
    if (cancelable_) prevented_ = true;
  }
  bool isDefaultPrevented() const { return prevented_; }
  bool isPropagationStopped() const { return stopped_; }
  bool isImmediatePropagationStopped() const { return immediateStopped_; }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  bool cancelable_;
  bool stopped_ = false;
  bool immediateStopped_ = false;
  bool prevented_ = false;
  Phase phase_ = Phase::None;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace platform
