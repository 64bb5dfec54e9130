// The index tables of the three study hubs: index key to child module and video path.
#pragma once

#include <map>
#include <string>

namespace moa::hubs {

// The Korean hub's menu key: the menu's own relative load path, also written as `mainfilename` on every
// child and sent back by the word-card game when the learner leaves it.
inline constexpr const char* kKoreanMenuKey = "VEMA/VEMA_00.mod";
// The menu key of the English and arithmetic hubs.
inline constexpr const char* kMenuKey = "0";
// The video module, beside the STUDY folder.
inline constexpr const char* kVideoModule = "../video";

// What one index key loads: a path relative to the hub's folder, and for the video module the path of
// the video it is given (empty: the module's default video).
struct HubItem {
  std::string path;
  std::string video;
};

struct HubTable {
  const char* code;  // the hub's module code: "ensp", "korn", "math"
  const char* menuKey;
  const char* menuPath;
  bool writesUserName;  // the English and arithmetic hubs write `userName` on their menu
  // Keys first..last are videos videoPrefix + the key in two digits + ".mp4", except the activities.
  const char* videoPrefix;
  int first;
  int last;
  std::map<std::string, std::string> activities;

  bool isMenuKey(const std::string& key) const { return key == menuKey; }
  HubItem item(const std::string& key) const;

  static const HubTable& english();
  static const HubTable& korean();
  static const HubTable& arithmetic();
};

}  // namespace moa::hubs
