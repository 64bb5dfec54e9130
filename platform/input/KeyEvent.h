// A key press sent to the stage; preventing its default stops the host's own action (the back key's exit).
#pragma once

#include "platform/event/Event.h"

namespace platform {

namespace events {
inline constexpr const char* kKeyDown = "keyDown";  // on the stage, not bubbling, cancelable
}  // namespace events

// Key codes the hosts send.
inline constexpr int kKeyBack = 16777238;  // the device back key
inline constexpr int kKeyMenu = 16777234;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyArrowLeft = 37;
inline constexpr int kKeyArrowUp = 38;
inline constexpr int kKeyArrowRight = 39;
inline constexpr int kKeyArrowDown = 40;

class KeyEvent : public Event {
 public:
  explicit KeyEvent(int keyCode) : Event(events::kKeyDown, false, true), keyCode_(keyCode) {}

  int keyCode() const { return keyCode_; }

 private:
  int keyCode_;
};

}  // namespace platform
