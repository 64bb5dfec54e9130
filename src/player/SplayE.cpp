/*
 * Opens the sign-up page when the event page asks for it, handing on its own caller code so that
 * the next player can return to the same home.
 */
#include "player/SplayE.h"

#include "AG/cGlobal.h"
#include "AG/cPath.h"
#include "AG/wPlayerE.h"

namespace moa {

std::shared_ptr<wPlayer> SplayE::makeGroup() {
  return std::make_shared<wPlayerE>();
}

void SplayE::launch(platform::Event& /*event*/) {
  clear();
  auto arg = platform::NavData::make({{"url", cPath::sign("A")}});
  auto next = platform::NavData::make({{"from", data ? data->get("from") : platform::Value()}, {"arg", arg}});
  push("uiPlayW", next, cGlobal::cross);
}

}  // namespace moa
