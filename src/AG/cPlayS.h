// The module host of the study hubs player.
#pragma once

#include "AG/cPlay.h"

namespace moa {

class cPlayS : public cPlay {
 public:
  using cPlay::cPlay;

 protected:
  bool hasBack() const override { return true; }
};

}  // namespace moa
