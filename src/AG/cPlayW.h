// The module host of the sign-up web view player.
#pragma once

#include "AG/cPlay.h"

namespace moa {

class cPlayW : public cPlay {
 public:
  using cPlay::cPlay;

 protected:
  bool hasBack() const override { return true; }
};

}  // namespace moa
