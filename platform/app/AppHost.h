// What the host program does for the application shell: callbacks, each optional.
#pragma once

#include <functional>
#include <string>

namespace platform {

// A callback left empty is simply not called (the headless host leaves most of them so); the shell
// records every request either way.
struct AppHost {
  // Keep the screen awake (true) or give it back its normal idle behaviour (false).
  std::function<void(bool)> keepAwake;
  // "portrait" or "landscape": the desktop host turns its window.
  std::function<void(const std::string&)> orientation;
  // The application asks to end.
  std::function<void()> exit;
  // Overrides of the operating system texts (empty: taken from the running system).
  std::string osName;
  std::string osVersion;
};

}  // namespace platform
