// The study-hub player's controller: the back key goes to the hub, home on close.
#pragma once

#include "player/SplayHome.h"

namespace moa {

class SplayS : public SplayHome {
 public:
  using SplayHome::SplayHome;

  // While active, to the hub's backKey (nothing before the hub has loaded).
  void back() override {
    if (active) swfPlay->back();
  }

 protected:
  std::shared_ptr<wPlayer> makeGroup() override;
};

}  // namespace moa
