// The content modules compiled into the application, registered under the names their packages give.
#pragma once

#include "platform/loader/ModuleRegistry.h"

namespace moa {

// Adds every built module's code to `registry` ("entry": the intro).
void registerModules(platform::ModuleRegistry& registry);

}  // namespace moa
