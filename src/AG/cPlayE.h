// The module host of the event page player.
#pragma once

#include "AG/cPlay.h"

namespace moa {

class cPlayE : public cPlay {
 public:
  using cPlay::cPlay;

 protected:
  bool hearsLaunch() const override { return true; }
  bool hasBack() const override { return true; }
};

}  // namespace moa
