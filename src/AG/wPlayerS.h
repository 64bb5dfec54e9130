// The loader group of the study-hub player.
#pragma once

#include "AG/cPlayS.h"
#include "AG/wPlayer.h"

namespace moa {

class wPlayerS : public wPlayer {
 protected:
  std::unique_ptr<cPlay> makeRender() override { return std::make_unique<cPlayS>(*this, *swfMovie); }
};

}  // namespace moa
