// The shell's host-protocol event: what a player's adapter relays to its controller.
#pragma once

#include <string>

#include "platform/loader/HostEvent.h"

namespace moa {

// Bubbles, cannot be cancelled; `param` is null or a record whose text field "data" carries a result.
// Modules send events of their own class; they are matched by type and read through HostEvent.
class cInterface : public platform::HostEvent {
 public:
  static constexpr const char* _if_CLOSE_CONTENT = "_closeContent";
  static constexpr const char* _if_LAUNCH_CONTENT = "_launchContent";

  explicit cInterface(std::string type, Param param = nullptr)
      : HostEvent(std::move(type), std::move(param)) {}
};

}  // namespace moa
