/*
 * Ends the application through the shell current at the call.
 */
#include "views/Body.h"

#include "platform/app/AppShell.h"

namespace moa {

void Body::exit() {
  platform::AppShell::current().exit();
}

}  // namespace moa
