// The desktop host: an SDL window, mouse and touch as the pointer, Escape and the back key, the real clock.
#pragma once

#include "hosts/common/Options.h"

namespace moa::host {

// Opens the window and runs until the window closes or the application exits. Returns the exit code;
// where no display can be opened, says so in one line (naming --headless) and returns 1.
int runSdlHost(const Options& options);

}  // namespace moa::host
