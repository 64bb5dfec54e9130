// The close shared by the web-view, event and study-hub players: home by caller code "HA" or "HB".
#pragma once

#include "player/Splay.h"

namespace moa {

class SplayHome : public Splay {
 public:
  using Splay::Splay;

 protected:
  void close(platform::Event& event) override;
};

}  // namespace moa
