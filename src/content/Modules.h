// The content modules compiled into the application, registered under the names their packages give.
#pragma once

#include "platform/loader/ModuleRegistry.h"

namespace moa {

// Adds every built module's code to `registry` ("entry": the intro; "ensp", "korn", "math": the study
// hubs; "EN_C_00", "E2_M1_00", "VEMA_00": their menus; "VEMA_05": the word-card game).
void registerModules(platform::ModuleRegistry& registry);

}  // namespace moa
