// The module host of a player: starts the loaded module, hears its host events, releases it, relays.
#pragma once

#include <memory>

#include "platform/event/EventDispatcher.h"
#include "platform/loader/ContentLoader.h"
#include "platform/loader/HostEvent.h"

namespace moa {

class wPlayer;

// Built by its loader group with (the group, the group's content loader), kept as `main` and `ui`. It
// reaches the module root only through the loader, so there is a root only once the load has completed.
// Relayed events are the shell's own cInterface, dispatched on the loader group.
class cPlay {
 public:
  cPlay(wPlayer& main, platform::ContentLoader& ui);
  virtual ~cPlay();
  cPlay(const cPlay&) = delete;
  cPlay& operator=(const cPlay&) = delete;

  void init() {}
  // On the loader's completion: `main` := the stage and contentsStart() when the root declares main;
  // only then listen on the root.
  void prepare();
  // Plays the root timeline when the loader is on the display and has a root.
  void play();
  void pause() {}
  // Releases the module and relays "_closeContent" without param.
  void stop();
  // The root's backKey() when it has one (W, E and S; nothing while no root is loaded).
  void back();
  // Releases the module: root timeline stopped, unloaded, master volume 1, all sounds stopped, detached.
  void clear();
  // The load failed: leaves as on a close of the module, without param.
  void failed();

  bool started() const { return !root_.expired(); }

 protected:
  // E: also hears "_launchContent".
  virtual bool hearsLaunch() const { return false; }
  // I: passes the module's {data} on with the close.
  virtual bool relaysParam() const { return false; }
  // W, E, S: have a back().
  virtual bool hasBack() const { return false; }

  wPlayer& main;
  platform::ContentLoader& ui;

 private:
  void close(platform::Event& event);
  void launch(platform::Event& event);
  void relay(const char* type, platform::HostEvent::Param param);
  void detach();

  std::weak_ptr<platform::ModuleRoot> root_;  // the root listened on
  platform::ListenerHandle closeHandle_;
  platform::ListenerHandle launchHandle_;
};

}  // namespace moa
