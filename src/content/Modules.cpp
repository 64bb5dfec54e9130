#include "content/Modules.h"

#include "content/intro/entry.h"

namespace moa {

void registerModules(platform::ModuleRegistry& registry) {
  registry.add("entry", [](const platform::ClipInit& init, const platform::ModuleContext& context) {
    intro::entry::attachClasses(*init.library());
    return std::make_shared<intro::entry>(init, context);
  });
}

}  // namespace moa
