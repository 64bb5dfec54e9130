#include "content/Modules.h"

#include "content/event/event.h"
#include "content/intro/entry.h"
#include "content/video/video.h"
#include "content/webview/sign.h"

namespace moa {

void registerModules(platform::ModuleRegistry& registry) {
  registry.add("entry", [](const platform::ClipInit& init, const platform::ModuleContext& context) {
    intro::entry::attachClasses(*init.library());
    return std::make_shared<intro::entry>(init, context);
  });
  registry.add("event", [](const platform::ClipInit& init, const platform::ModuleContext& context) {
    return std::make_shared<eventpage::event>(init, context);
  });
  registry.add("sign", [](const platform::ClipInit& init, const platform::ModuleContext& context) {
    return std::make_shared<webview::sign>(init, context);
  });
  registry.add("video", [](const platform::ClipInit& init, const platform::ModuleContext& context) {
    return std::make_shared<videoplayer::video>(init, context);
  });
}

}  // namespace moa
