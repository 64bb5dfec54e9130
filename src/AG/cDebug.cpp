#include "AG/cDebug.h"

#include "platform/log/Log.h"

namespace moa {

void cDebug::traceRSC(std::string_view className, std::string_view step) {
  platform::log::trace("debug", className, ".", step);
}

void cDebug::trace(std::string_view text) {
  platform::log::trace("debug", text);
}

}  // namespace moa
