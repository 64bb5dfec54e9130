// The screens of the application by view name, registered with the navigator.
#pragma once

#include "platform/nav/ViewRegistry.h"

namespace moa {

// Registers every view that is built. A view name that is pushed but not registered here is logged by
// the navigator as not built.
void registerViews(platform::ViewRegistry& registry);

}  // namespace moa
