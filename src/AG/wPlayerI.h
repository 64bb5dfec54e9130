// The loader group of the intro player.
#pragma once

#include "AG/cPlayI.h"
#include "AG/wPlayer.h"

namespace moa {

class wPlayerI : public wPlayer {
 protected:
  std::unique_ptr<cPlay> makeRender() override { return std::make_unique<cPlayI>(*this, *swfMovie); }
};

}  // namespace moa
