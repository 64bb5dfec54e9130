// The loader group of a player: the content loader for the module path, and the player adapter.
#pragma once

#include <memory>
#include <string>

#include "AG/cPlay.h"
#include "platform/display/Container.h"
#include "platform/loader/ContentLoader.h"

namespace moa {

// Fills its parent. On its own initialisation (its first addition to a parent) it creates its adapter
// `objRender` and then starts loading `url`; the loader's completion goes to the adapter's prepare, a
// failed load to the adapter's failed. The adapter dispatches the relayed host events on this group.
class wPlayer : public platform::Container {
 public:
  wPlayer();
  ~wPlayer() override;

  platform::ContentLoaderPtr swfMovie;
  // The module path with its query string; set by the controller right after creating the group.
  std::string url;
  // Carried for the layout; nothing sets or reads them.
  double dpi = 0;
  double angle = 0;
  std::unique_ptr<cPlay> objRender;

  void play();
  void pause();
  void stop();
  // Reaches the module in W, E and S only (their adapters have a back).
  void back();

  std::string typeName() const override { return "PlayerGroup"; }

 protected:
  virtual std::unique_ptr<cPlay> makeRender() = 0;

 private:
  void initialise();

  bool initialised_ = false;
  platform::ListenerHandle added_;
  platform::ListenerHandle complete_;
  platform::ListenerHandle error_;
};

}  // namespace moa
