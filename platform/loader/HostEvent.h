// The host-protocol event between a content module and its host: "_closeContent", "_launchContent".
#pragma once

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/event/Event.h"

namespace platform {

// Always bubbles and cannot be cancelled. `param` is null or an untyped record; a result travels in its
// text field "data". The shell and every module may derive their own event class from this one: a host
// matches the event by its type string and reads the param through this base, never by the sender's class.
class HostEvent : public Event {
 public:
  using Param = std::shared_ptr<Fields>;

  static constexpr const char* kCloseContent = "_closeContent";
  static constexpr const char* kLaunchContent = "_launchContent";

  explicit HostEvent(std::string type, Param param = nullptr)
      : Event(std::move(type), true, false), param_(std::move(param)) {}

  const Param& param() const { return param_; }
  bool hasParam() const { return param_ != nullptr; }
  // The param's "data" as text ("" without a param or without the field).
  std::string data() const { return param_ ? param_->get("data").text() : std::string(); }

  // A param record holding only {data}.
  static Param makeParam(const std::string& data) {
    auto p = std::make_shared<Fields>();
    p->set("data", data);
    return p;
  }

  // The param of any event that is a host event, or null.
  static Param paramOf(const Event& event) {
    const auto* host = dynamic_cast<const HostEvent*>(&event);
    return host ? host->param() : nullptr;
  }

 private:
  Param param_;
};

}  // namespace platform
