// The loader group of the event player.
#pragma once

#include "AG/cPlayE.h"
#include "AG/wPlayer.h"

namespace moa {

class wPlayerE : public wPlayer {
 protected:
  std::unique_ptr<cPlay> makeRender() override { return std::make_unique<cPlayE>(*this, *swfMovie); }
};

}  // namespace moa
