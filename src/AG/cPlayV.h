// The module host of the video module player.
#pragma once

#include "AG/cPlay.h"

namespace moa {

class cPlayV : public cPlay {
 public:
  using cPlay::cPlay;
};

}  // namespace moa
