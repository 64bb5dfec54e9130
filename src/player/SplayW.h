// The sign-up web-view player's controller: portrait while the web view is shown, home on close.
#pragma once

#include "player/SplayHome.h"

namespace moa {

class SplayW : public SplayHome {
 public:
  using SplayHome::SplayHome;

  // The back key releases the web view and goes home as its own close does.
  void back() override { stop(); }

 protected:
  // Portrait before the group exists, so the web view lays itself out on a portrait stage.
  void setUp() override;
  std::shared_ptr<wPlayer> makeGroup() override;
  // Every clear turns the display back to landscape.
  void tearDown() override;
};

}  // namespace moa
