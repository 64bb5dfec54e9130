/*
 * Finds out whether OpenGL would draw on the CPU. openGlDrawsOnCpu first asks EGL for its device
 * list and, if that does not settle it, creates a hidden window and reads the renderer's name. The
 * first answer counts only when it is yes; a no may just mean that EGL could not tell.
 */
#include "hosts/sdl/OpenGlProbe.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <string_view>

#include "hosts/common/RendererChoice.h"

namespace moa::host {
namespace {

// Whether a space-separated list of extensions names `name`.
bool hasExtension(const char* list, std::string_view name) {
  std::string_view all = list ? list : "";
  for (std::size_t at = 0; at < all.size();) {
    // The last name has no space after it; find then gives npos, which is cut to the list's
    // length. Whole names are compared, so a longer name with the same beginning does not match.
    std::size_t end = std::min(all.find(' ', at), all.size());
    if (all.substr(at, end - at) == name) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

bool onlySoftwareGlDevices() {
  // Kept open once opened: the vendor libraries it has loaded are not made to be unloaded.
  static void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!egl) return false;
  auto getProc = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(egl, "eglGetProcAddress"));
  auto queryString = reinterpret_cast<PFNEGLQUERYSTRINGPROC>(dlsym(egl, "eglQueryString"));
  if (!getProc || !queryString) return false;
  // Checked before getProc, which may return a pointer even for a function that is not supported.
  // The query can return null here, which hasExtension takes as an empty list.
  if (!hasExtension(queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_EXT_device_enumeration")) return false;
  auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(getProc("eglQueryDevicesEXT"));
  auto deviceString = reinterpret_cast<PFNEGLQUERYDEVICESTRINGEXTPROC>(getProc("eglQueryDeviceStringEXT"));
  if (!queryDevices || !deviceString) return false;
  EGLDeviceEXT devices[16];
  EGLint count = 0;
  // An empty list proves nothing, and without this test the loop below would fall through to true.
  if (!queryDevices(16, devices, &count) || count <= 0) return false;
  for (EGLint i = 0; i < count; ++i) {
    if (!hasExtension(deviceString(devices[i], EGL_EXTENSIONS), "EGL_MESA_device_software")) return false;
  }
  return true;
}

bool openGlDrawsOnCpu(std::string* why) {
  if (onlySoftwareGlDevices()) {
    if (why) *why = "OpenGL has only a software device";
    return true;
  }
  // SDL's video part must already be running, as this opens a window.
  std::string gl = glRendererName();
  if (!isSoftwareRasteriser(gl)) return false;
  if (why) *why = "OpenGL renders on the CPU (" + gl + ")";
  return true;
}

std::string glRendererName() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return "";
  std::string name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    // Copied while the context still exists, since the text belongs to OpenGL.
    if (text) name = reinterpret_cast<const char*>(text);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

}  // namespace moa::host
