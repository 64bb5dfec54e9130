/*
 * Supplies the study hub's loader group; closing is inherited from SplayHome.
 */
#include "player/SplayS.h"

#include "AG/wPlayerS.h"

namespace moa {

std::shared_ptr<wPlayer> SplayS::makeGroup() {
  return std::make_shared<wPlayerS>();
}

}  // namespace moa
