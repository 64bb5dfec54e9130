// Backend shared modules beside the program (libmoa_mpv.so, libmoa_webkit.so), opened when first needed.
//
// A module is built from this tree with the program and binds to the program's own loop, log and mixer
// (the program exports its symbols); it exports one entry point that returns its table (MediaModules.h).
#pragma once

#include <string>

namespace platform {

// The folder the modules are opened from; "" (the default) is the folder of the running program.
void setBackendModuleDir(const std::string& dir);
std::string backendModuleDir();

// The entry table of `file` in that folder, or null when it cannot be opened, lacks `entry` or is of
// another version; the first failure for a path is logged with the reason. Opened once per path.
const void* openBackendModule(const std::string& file, const char* entry);

}  // namespace platform
