/*
 * Hosts the video module and, once it closes, clears the player and pushes the screen its caller
 * code stands for, together with the page record when the code is a today code.
 */
#include "player/SplayV.h"

#include "AG/cGlobal.h"
#include "AG/wPlayerV.h"
#include "platform/log/Log.h"
#include "player/ReturnTable.h"

namespace moa {

std::shared_ptr<wPlayer> SplayV::makeGroup() {
  return std::make_shared<wPlayerV>();
}

void SplayV::close(platform::Event& /*event*/) {
  clear();
  auto route = returnRoute(Returner::VideoPlayer, data.get());
  if (!route) {
    platform::log::warn("player", "video player: no return for caller code \"",
                        data ? data->text("from") : "", "\"; nothing is pushed");
    return;
  }
  push(route->view, route->data, cGlobal::cross);
}

}  // namespace moa
