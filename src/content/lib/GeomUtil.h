// Geometry helpers: fit-inside transform, centring offset, line and segment crossings.
#pragma once

#include <optional>

#include "platform/display/Geometry.h"

namespace moa::rklib {

class GeomUtil {
 public:
  // Scales `inner` by the smaller of the width and height ratios and centres it in `outer`. Written into
  // `reuse` when given.
  static platform::Matrix getScaledMatrix(const platform::Rect& inner, const platform::Rect& outer,
                                          platform::Matrix* reuse = nullptr);
  // ((outer width - inner width) / 2, (outer height - inner height) / 2).
  static platform::Point getCenterWith2Rect(const platform::Rect& outer, const platform::Rect& inner);
  // The crossing of line a1-a2 with line b1-b2; none for parallel lines.
  static std::optional<platform::Point> getLineIntersectPoint(platform::Point a1, platform::Point a2,
                                                              platform::Point b1, platform::Point b2);
  // The crossing of segment a1-a2 with segment b1-b2; none when parallel, collinear or apart.
  static std::optional<platform::Point> getSegmentIntersectPoint(platform::Point a1, platform::Point a2,
                                                                 platform::Point b1, platform::Point b2);
};

}  // namespace moa::rklib
