// Debug hooks that the screens call at their steps; trace lines only, no effect on the run.
#pragma once

#include <string_view>

namespace moa {

class cDebug {
 public:
  // A step of a screen body or a resource table ("MgroupA", "init").
  static void traceRSC(std::string_view className, std::string_view step);
  // A free trace line.
  static void trace(std::string_view text);
};

}  // namespace moa
