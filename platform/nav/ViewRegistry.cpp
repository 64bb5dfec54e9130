/*
 * Keeps a map from view name to factory behind one process-wide instance; an empty factory is
 * refused on entry, so an empty function from find() means the name is unknown.
 */
#include "platform/nav/ViewRegistry.h"

#include "platform/log/Log.h"

namespace platform {

ViewRegistry& ViewRegistry::global() {
  static ViewRegistry registry;
  return registry;
}

void ViewRegistry::add(const std::string& name, ViewFactory factory) {
  if (!factory) {
    log::warn("nav", "view ", name, " registered without a factory: ignored");
    return;
  }
  factories_[name] = std::move(factory);
}

ViewFactory ViewRegistry::find(const std::string& name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? ViewFactory{} : it->second;
}

std::vector<std::string> ViewRegistry::names() const {
  std::vector<std::string> out;
  out.reserve(factories_.size());
  // Follows the map's order, so the names come out sorted.
  for (const auto& [name, factory] : factories_) out.push_back(name);
  return out;
}

}  // namespace platform
