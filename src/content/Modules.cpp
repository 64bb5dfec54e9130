/*
 * Fills the module registry with one factory per content module, keyed by the module's name.
 * Nothing is built here: each factory runs later, with the clip data and context of the module
 * being opened, and returns its root clip. Where a module brings code classes for its symbols, the
 * factory attaches them to the library first and makes the root second.
 */
#include "content/Modules.h"

#include "content/activities/EN_C_05/EN_C_05.h"
#include "content/activities/EN_C_10/EN_C_10.h"
#include "content/activities/EN_C_11/EN_C_11.h"
#include "content/activities/MATH2_06/MATH2_06.h"
#include "content/activities/VEMA_05/CardClips.h"
#include "content/activities/VEMA_05/VEMA_05.h"
#include "content/event/event.h"
#include "content/hubs/StudyHub.h"
#include "content/intro/entry.h"
#include "content/menus/StripMenu.h"
#include "content/menus/VEMA_00.h"
#include "content/video/video.h"
#include "content/webview/sign.h"

namespace moa {

void registerModules(platform::ModuleRegistry& registry) {
  registry.add("entry", [](const platform::ClipInit& init, const platform::ModuleContext& context) {
    // The order matters here and in the factories below that attach classes: a root can look its
    // children up by their code class while it is being constructed, so the library has to know
    // the classes before that.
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
  // One root class serves all three hubs, and the table alone tells them apart. The lambda copies
  // the pointer, since the loop variable is gone by the time the factory runs; the table itself
  // must live as long as the registry may call it.
  for (const hubs::HubTable* table :
       {&hubs::HubTable::english(), &hubs::HubTable::korean(), &hubs::HubTable::arithmetic()}) {
    registry.add(table->code,
                 [table](const platform::ClipInit& init, const platform::ModuleContext& context) {
                   return std::make_shared<hubs::StudyHub>(init, context, *table);
                 });
  }
  // Same pattern for the menus, except that the data is needed twice: for the classes attached to
  // the library and for the root.
  for (const menus::StripMenuData* data :
       {&menus::StripMenuData::english(), &menus::StripMenuData::arithmetic()}) {
    registry.add(data->code, [data](const platform::ClipInit& init, const platform::ModuleContext& context) {
      menus::StripMenu::attachClasses(*init.library(), *data);
      return std::make_shared<menus::StripMenu>(init, context, *data);
    });
  }
  registry.add("MATH2_06", [](const platform::ClipInit& init, const platform::ModuleContext& context) {
    activities::crossword::MATH2_06::attachClasses(*init.library());
    return std::make_shared<activities::crossword::MATH2_06>(init, context);
  });
  // The key comes from the class's own constant, so the registered name and kCode cannot drift
  // apart.
  registry.add(activities::EN_C_05::kCode,
               [](const platform::ClipInit& init, const platform::ModuleContext& context) {
                 activities::EN_C_05::attachClasses(*init.library());
                 return std::make_shared<activities::EN_C_05>(init, context);
               });
  registry.add("EN_C_10", [](const platform::ClipInit& init, const platform::ModuleContext& context) {
    activities::EN_C_10::attachClasses(*init.library());
    return std::make_shared<activities::EN_C_10>(init, context);
  });
  registry.add(activities::EN_C_11::kCode,
               [](const platform::ClipInit& init, const platform::ModuleContext& context) {
                 activities::EN_C_11::attachClasses(*init.library());
                 return std::make_shared<activities::EN_C_11>(init, context);
               });
  registry.add("VEMA_00", [](const platform::ClipInit& init, const platform::ModuleContext& context) {
    return std::make_shared<menus::VEMA_00>(init, context);
  });
  // The classes of this module are attached by a free function and not by a static method of the
  // root, but still before the root is made.
  registry.add("VEMA_05", [](const platform::ClipInit& init, const platform::ModuleContext& context) {
    activities::attachWordCardClasses(*init.library());
    return std::make_shared<activities::VEMA_05>(init, context);
  });
}

}  // namespace moa
