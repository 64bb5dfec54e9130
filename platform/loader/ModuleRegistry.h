// Module code compiled into the program, registered under the name that module packages give as "code".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/loader/ModuleRoot.h"

namespace platform {

class ModuleRegistry {
 public:
  using Factory = std::function<ModuleRootPtr(const ClipInit&, const ModuleContext&)>;

  static ModuleRegistry& global();

  void add(const std::string& code, Factory factory) { factories_[code] = std::move(factory); }
  template <class T>
  void add(const std::string& code) {
    add(code, [](const ClipInit& init, const ModuleContext& ctx) { return std::make_shared<T>(init, ctx); });
  }
  void remove(const std::string& code) { factories_.erase(code); }
  bool has(const std::string& code) const { return factories_.count(code) != 0; }
  const Factory* find(const std::string& code) const;

 private:
  std::map<std::string, Factory> factories_;
};

// Registers a module class at start-up: `static ModuleRegistration<MyModule> reg("entry");`.
template <class T>
struct ModuleRegistration {
  explicit ModuleRegistration(const std::string& code) { ModuleRegistry::global().add<T>(code); }
};

}  // namespace platform
