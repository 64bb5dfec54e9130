// The loader group of the sign-up web-view player.
#pragma once

#include "AG/cPlayW.h"
#include "AG/wPlayer.h"

namespace moa {

class wPlayerW : public wPlayer {
 protected:
  std::unique_ptr<cPlay> makeRender() override { return std::make_unique<cPlayW>(*this, *swfMovie); }
};

}  // namespace moa
