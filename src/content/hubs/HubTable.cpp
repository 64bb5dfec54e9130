/*
 * Turns an index key into the module to load and, for the video module, the video to hand it. The
 * three hubs differ just in the table they supply, each built on first use and shared from then
 * on.
 */
#include "content/hubs/HubTable.h"

namespace moa::hubs {

HubItem HubTable::item(const std::string& key) const {
  if (isMenuKey(key)) return {menuPath, {}};
  // Activities are tried before the video range because their keys may lie inside it. In the
  // English table "7" gives "EN/EN_C_05", while "3" gives the video "EN/EN_C_03.mp4".
  if (auto it = activities.find(key); it != activities.end()) return {it->second, {}};
  for (int n = first; n <= last; ++n) {
    if (key == std::to_string(n))
      return {kVideoModule, videoPrefix + std::string(n < 10 ? "0" : "") + key + ".mp4"};
  }
  // A key outside the table: the video module with its default video.
  return {kVideoModule, {}};
}

const HubTable& HubTable::english() {
  static const HubTable t{
      "ensp",     kMenuKey, "EN/EN_C_00", true,
      "EN/EN_C_", 1,        12,           {{"7", "EN/EN_C_05"}, {"10", "EN/EN_C_10"}, {"11", "EN/EN_C_11"}}};
  return t;
}

const HubTable& HubTable::korean() {
  static const HubTable t{"korn", kKoreanMenuKey,         kKoreanMenuKey, false, "VEMA/VEMA_", 1,
                          4,      {{"5", "VEMA/VEMA_05"}}};
  return t;
}

const HubTable& HubTable::arithmetic() {
  static const HubTable t{"math", kMenuKey, "MATH2/E2_M1_00",         true, "MATH2/MATH2_",
                          1,      14,       {{"6", "MATH2/MATH2_06"}}};
  return t;
}

}  // namespace moa::hubs
