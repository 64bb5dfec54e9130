// What OpenGL draws with here, found before the window's renderer is made.
#pragma once

#include <string>

namespace moa::host {

// Whether every device the EGL library lists is a software one (Mesa's CPU rasteriser), so that OpenGL
// here can only draw on the CPU. Asked without loading any driver; false when it cannot tell (no EGL
// library, no device list) or when a device is not a software one.
bool onlySoftwareGlDevices();

// Whether OpenGL here draws on the CPU: no GPU among the EGL devices (known without loading a driver),
// else what GL_RENDERER names; `why` (when given) gets what told it.
bool openGlDrawsOnCpu(std::string* why = nullptr);

// GL_RENDERER read on a hidden window of its own, so that the application's window never holds an
// OpenGL context; "" when there is no OpenGL. Loads the driver: tens of milliseconds.
std::string glRendererName();

}  // namespace moa::host
