// The second event vocabulary of the modules: stage messages and host commands, carrying one value.
#pragma once

#include <string>

#include "platform/core/Value.h"
#include "platform/event/Event.h"

namespace moa::content {

// Nothing in this application listens for the stage messages or sends the host commands; the modules that
// use them still send and listen, with no visible effect.
class DorvanEvent : public platform::Event {
 public:
  static constexpr const char* CONTENTS_SELECTED = "contents_selected";
  static constexpr const char* CONTENTS_READY = "contents_ready";
  static constexpr const char* CONTENTS_START = "contents_start";
  static constexpr const char* CONTENTS_END = "contents_end";
  static constexpr const char* CONTENTS_BACK_TODAY = "contents_back_today";
  static constexpr const char* CONTENTS_LOAD_COMPLETE = "contents_load_complete";
  static constexpr const char* CONTENTS_DOWNLOAD_START = "contents_download_start";
  static constexpr const char* CONTENTS_DOWNLOAD_COMPLETE = "contents_download_complete";
  static constexpr const char* CONTENTS_DOWNLOAD_CANCEL = "contents_download_cancel";
  static constexpr const char* CONTENTS_PROGRESS_UPDATE = "contents_progress_update";
  static constexpr const char* DELETE_RESOURCE_COMPLETE = "delete_resource_complete";
  static constexpr const char* MESSAGE_DIMM_TODAY = "message_dimm_today";
  static constexpr const char* MESSAGE_DIMM_BOOK = "message_dimm_book";
  static constexpr const char* NATIVE_TO_URL = "native_to_url";
  // The type text really reads "netword".
  static constexpr const char* NETWORK_DISCONNECTED = "netword_disconnected";
  static constexpr const char* FILE_LOAD = "file_load";
  static constexpr const char* FILE_LOAD_COMPLETE = "file_load_complete";
  static constexpr const char* ACTIVE_APPLICATION = "active_application";
  static constexpr const char* DEACTIVE_APPLICATION = "deactive_application";
  static constexpr const char* REMOVE_EVENTLISTENER = "remove_event_listener";
  static constexpr const char* EXIT_CONTENTS = "exit_contents";

  // The 21 types in declaration order.
  static const char* const kTypes[21];

  explicit DorvanEvent(std::string type, platform::Value sendingValue = {}, bool bubbles = false,
                       bool cancelable = false)
      : Event(std::move(type), bubbles, cancelable), value_(std::move(sendingValue)) {}

  const platform::Value& getSendingValue() const { return value_; }
  DorvanEvent clone() const { return DorvanEvent(type(), value_, bubbles(), cancelable()); }
  // [DorvanEvent type="..." sendingValue=... bubbles=false cancelable=false]
  std::string toString() const;

 private:
  platform::Value value_;
};

}  // namespace moa::content
