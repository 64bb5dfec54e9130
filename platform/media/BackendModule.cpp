/*
 * Opens backend shared modules with dlopen and hands out the table that each one's entry point
 * returns. openBackendModule() builds the path from the configured or the program's own folder,
 * then checks the entry point and version before it accepts a table. Results, failures included,
 * are kept by path under one mutex, so a failed path is not tried again.
 */
#include "platform/media/BackendModule.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/log/Log.h"
#include "platform/media/MediaModules.h"

namespace platform {
namespace {

struct Modules {
  std::mutex mutex;
  std::string dir;
  std::map<std::string, const void*> opened;  // path -> table, null after a failure
};

Modules& modules() {
  static Modules m;
  return m;
}

std::string programDir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  // readlink writes no terminating zero, so the length has to come from n.
  std::string path(buf, static_cast<std::size_t>(n));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void setBackendModuleDir(const std::string& dir) {
  std::lock_guard<std::mutex> lock(modules().mutex);
  modules().dir = dir;
}

std::string backendModuleDir() {
  std::lock_guard<std::mutex> lock(modules().mutex);
  return modules().dir.empty() ? programDir() : modules().dir;
}

const void* openBackendModule(const std::string& file, const char* entry) {
  // This takes and releases the mutex itself, so it must run before the lock below; std::mutex
  // cannot be locked twice by one thread.
  std::string path = backendModuleDir() + "/" + file;
  Modules& m = modules();
  std::lock_guard<std::mutex> lock(m.mutex);
  if (auto it = m.opened.find(path); it != m.opened.end()) return it->second;
  const void* table = nullptr;
  std::string why;
  // Local symbols: two modules never see each other's; the program's own are found all the same.
  if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    using Entry = const void* (*)();
    auto fn = reinterpret_cast<Entry>(dlsym(handle, entry));
    const void* t = fn ? fn() : nullptr;
    // Every table starts with its version.
    if (!fn) {
      why = std::string("it has no entry point ") + entry;
    } else if (!t || *static_cast<const int*>(t) != kMediaModuleVersion) {
      why = "it is of another version than the program";
    } else {
      table = t;
    }
    // Only a rejected module is closed. An accepted one stays open for good, because its table and
    // the functions in it lie in the module's memory.
    if (!table) dlclose(handle);
  } else {
    const char* e = dlerror();
    why = e ? e : "unknown error";
  }
  if (table) {
    log::info("media", "loaded ", path);
  } else {
    log::error("media", "the backend module ", path, " could not be loaded: ", why);
  }
  m.opened[path] = table;
  return table;
}

}  // namespace platform
