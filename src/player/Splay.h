// The player controller skeleton shared by the five players: loader group, busy mask, active flag.
#pragma once

#include <memory>
#include <string>

#include "AG/wPlayer.h"
#include "platform/display/Shape.h"
#include "platform/nav/NavData.h"
#include "player/BusyIndicator.h"
#include "views/Body.h"
#include "views/ScreenView.h"

namespace moa {

// Built with its view and the navigation data (the intro player: a fixed record), it draws on the view
// itself. init builds the group for `data.arg.url` and the busy mask; view adds them; listen hears the
// relayed host events on the group; play (the view's activation) hides the mask for good.
class Splay : public Body {
 public:
  Splay(ScreenView& main, platform::NavDataPtr data);
  ~Splay() override;

  void init() override;
  void prepare() override {}
  void view() override;
  void listen() override;
  void play() override;
  void pause() override;
  void stop() override;
  void clear() override;

  bool isActive() const { return active; }
  wPlayer* group() const { return swfPlay.get(); }
  platform::Container* busyMask() const { return pnlMask.get(); }

 protected:
  // The member's own step of init, before the group is built (I: the profile; W: portrait).
  virtual void setUp() {}
  virtual std::shared_ptr<wPlayer> makeGroup() = 0;
  // The member's own step of clear, after the listeners are gone (W: landscape).
  virtual void tearDown() {}
  // E only.
  virtual bool hearsLaunch() const { return false; }
  virtual void launch(platform::Event& /*event*/) {}
  // The route on close; begins with clear().
  virtual void close(platform::Event& event) = 0;

  // Pushes the next screen on the view's navigator (logged when the view is off the navigator).
  void push(const std::string& view, platform::NavDataPtr data, double ms);
  // `data.arg.url`, or "" when the record holds none.
  std::string moduleUrl() const;

  ScreenView& main;
  platform::NavDataPtr data;
  std::shared_ptr<wPlayer> swfPlay;
  platform::ShapePtr rectMask;
  std::shared_ptr<BusyIndicator> ptrMask;
  std::shared_ptr<platform::Container> pnlMask;
  bool active = false;

 private:
  platform::ListenerHandle closeHandle_;
  platform::ListenerHandle launchHandle_;
};

}  // namespace moa
