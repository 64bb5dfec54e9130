// The loader group of the video player.
#pragma once

#include "AG/cPlayV.h"
#include "AG/wPlayer.h"

namespace moa {

class wPlayerV : public wPlayer {
 protected:
  std::unique_ptr<cPlay> makeRender() override { return std::make_unique<cPlayV>(*this, *swfMovie); }
};

}  // namespace moa
