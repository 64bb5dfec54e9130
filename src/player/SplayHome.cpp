/*
 * Ends a player by clearing it and pushing the home its caller code names; a code without a home
 * is logged and no screen is pushed.
 */
#include "player/SplayHome.h"

#include "AG/cGlobal.h"
#include "platform/log/Log.h"
#include "player/ReturnTable.h"

namespace moa {

void SplayHome::close(platform::Event& /*event*/) {
  clear();
  auto route = returnRoute(Returner::HomePlayer, data.get());
  if (!route) {
    platform::log::warn("player", main.viewName(), ": no home for caller code \"",
                        data ? data->text("from") : "", "\"; nothing is pushed");
    return;
  }
  push(route->view, nullptr, cGlobal::cross);
}

}  // namespace moa
