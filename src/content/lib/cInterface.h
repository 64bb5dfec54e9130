// The modules' host-protocol event: "_closeContent", "_launchContent", "_backContent" sent on a module root.
#pragma once

#include <string>

#include "platform/loader/HostEvent.h"

namespace moa::content {

// Always bubbles, never cancelable; `param` is null or a record whose text field "data" carries a result.
// Hosts match it by type and read `param` through platform::HostEvent, never by this class.
class cInterface : public platform::HostEvent {
 public:
  static constexpr const char* _if_LAUNCH_CONTENT = "_launchContent";
  static constexpr const char* _if_CLOSE_CONTENT = "_closeContent";
  static constexpr const char* _if_BACK_CONTENT = "_backContent";

  cInterface(std::string type, Param param) : HostEvent(std::move(type), std::move(param)) {}
};

}  // namespace moa::content
