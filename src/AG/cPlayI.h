// The module host of the intro module player.
#pragma once

#include "AG/cPlay.h"

namespace moa {

class cPlayI : public cPlay {
 public:
  using cPlay::cPlay;

 protected:
  bool relaysParam() const override { return true; }
};

}  // namespace moa
