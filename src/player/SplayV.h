// The video player's controller: hosts the video module and returns to its caller by the return table.
#pragma once

#include "player/Splay.h"

namespace moa {

class SplayV : public Splay {
 public:
  using Splay::Splay;

  // The back key releases the module and routes as its own close does.
  void back() override { stop(); }

 protected:
  std::shared_ptr<wPlayer> makeGroup() override;
  void close(platform::Event& event) override;
};

}  // namespace moa
