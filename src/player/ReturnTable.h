// The return tables: the screen a returner pushes again for the caller code it was opened with.
#pragma once

#include <optional>
#include <string>

#include "platform/nav/NavData.h"

namespace moa {

// Each returner knows its own column of caller codes.
enum class Returner {
  VideoPlayer,  // "HA", "HB", "MA".."MF", "KA", "LE".."LH"
  Reader,       // also "LA".."LD"
  PicturePage,  // as the video player
  HomePlayer,   // the web-view, event and study-hub players: "HA", "HB" only
};

struct ReturnRoute {
  std::string view;
  platform::NavDataPtr data;  // {page} for the today codes (copied from the returner's record), else none
};

// The screen to push with `cross` for the `from` of `data`; none for a code outside the column (or no
// record at all).
std::optional<ReturnRoute> returnRoute(Returner returner, const platform::NavData* data);

}  // namespace moa
