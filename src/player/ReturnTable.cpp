/*
 * Turns the caller code in a navigation record into the view to push on return. The home codes are
 * tested first because they hold for each returner; the codes after them are closed to the home
 * players.
 */
#include "player/ReturnTable.h"

namespace moa {

std::optional<ReturnRoute> returnRoute(Returner returner, const platform::NavData* data) {
  if (!data) return std::nullopt;
  const std::string from = data->text("from");
  if (from == "HA") return ReturnRoute{"uiHomeA", nullptr};
  if (from == "HB") return ReturnRoute{"uiHomeB", nullptr};
  // Past this check `from` has exactly two characters, so both index reads below are in range.
  if (returner == Returner::HomePlayer || from.size() != 2) return std::nullopt;

  const char kind = from[0];
  const char letter = from[1];
  if (kind == 'M' && letter >= 'A' && letter <= 'F') {
    // Day pages 1, 3, 5 belong to the primary ring, 2, 4, 6 to the infant ring.
    const bool primary = (letter - 'A') % 2 == 0;
    auto back = std::make_shared<platform::NavData>();
    back->set("page", data->get("page"));
    return ReturnRoute{primary ? "uiMasterA" : "uiMasterB", back};
  }
  if (from == "KA") return ReturnRoute{"uiKeyA", nullptr};
  if (kind == 'L' && letter >= 'A' && letter <= 'H') {
    // "LB" gives a Reader "uiLibraryB" and a video player nothing, while "LE" gives both of them
    // "uiLibraryE".
    if (letter <= 'D' && returner != Returner::Reader) return std::nullopt;
    return ReturnRoute{std::string("uiLibrary") + letter, nullptr};
  }
  return std::nullopt;
}

}  // namespace moa
