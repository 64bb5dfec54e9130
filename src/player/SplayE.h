// The event player's controller: hosts the event page, opens the sign-up web view when it asks.
#pragma once

#include "player/SplayHome.h"

namespace moa {

class SplayE : public SplayHome {
 public:
  using SplayHome::SplayHome;

  // While active, to the event page's backKey (nothing before it has loaded).
  void back() override {
    if (active) swfPlay->back();
  }

 protected:
  std::shared_ptr<wPlayer> makeGroup() override;
  bool hearsLaunch() const override { return true; }
  // The web-view player with this player's caller code and the sign-up path of type "A".
  void launch(platform::Event& event) override;
};

}  // namespace moa
