// The surface between a study hub and the children it loads, both ways, looked up on the loaded roots.
#pragma once

#include <string>

namespace moa::content {

// What a child reaches through its `main` when a study hub hosts it. A child whose `main` is not a Hub
// (the stage, when a shell player loaded it) is not inside a hub.
class Hub {
 public:
  virtual ~Hub() = default;
  // True until the hub first loads anything but its menu, and false from the start when the sound
  // setting is off: a menu plays its narrated tour only while it is true.
  virtual bool firstStart() const = 0;
  // Replaces the hub's child by the child of an index key ("1".."14", or the hub's menu key).
  virtual void loadContents(const std::string& key) = 0;
};

// The optional members of a child root beyond the host protocol. The fields `mainfilename` (the hub's
// menu key) and `userName` are written into the root's field bag, which every display object has.
class HubChild {
 public:
  static constexpr const char* kMainFileName = "mainfilename";
  static constexpr const char* kUserName = "userName";

  virtual ~HubChild() = default;
  // `filename`: the child plays a video whose path the hub gives with setLoadFile (the video module).
  virtual bool hasFilename() const { return false; }
  virtual void setLoadFile(const std::string& /*path*/) {}
  // `deleteContent`: the child lets go of what it holds before the hub unloads it.
  virtual bool hasDeleteContent() const { return false; }
  virtual void deleteContent() {}
};

}  // namespace moa::content
