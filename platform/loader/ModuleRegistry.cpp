/*
 * Keeps the program-wide map of module factories, built on first use so that static registrations
 * can fill it at start-up.
 */
#include "platform/loader/ModuleRegistry.h"

namespace platform {

ModuleRegistry& ModuleRegistry::global() {
  static ModuleRegistry registry;
  return registry;
}

const ModuleRegistry::Factory* ModuleRegistry::find(const std::string& code) const {
  auto it = factories_.find(code);
  return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace platform
