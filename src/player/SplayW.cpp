/*
 * Holds the display in portrait from init to clear, asking the shell that is current at each call.
 */
#include "player/SplayW.h"

#include "AG/wPlayerW.h"
#include "platform/app/AppShell.h"

namespace moa {

void SplayW::setUp() {
  platform::AppShell::current().setOrientation("portrait");
}

std::shared_ptr<wPlayer> SplayW::makeGroup() {
  return std::make_shared<wPlayerW>();
}

void SplayW::tearDown() {
  platform::AppShell::current().setOrientation("landscape");
}

}  // namespace moa
