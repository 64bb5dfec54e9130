// The body protocol: what every screen body offers its view, in the order the view calls it.
#pragma once

namespace moa {

class Body {
 public:
  virtual ~Body() = default;
  // Builds widgets and sounds, reads the global state and the page flag.
  virtual void init() {}
  // A second build step (players and today screens only).
  virtual void prepare() {}
  // Adds the widgets to the layer in drawing order and starts what plays on showing.
  virtual void view() {}
  // Wires every widget to its handler.
  virtual void listen() {}
  // Unwires every widget's handler.
  virtual void block() {}
  // Stops sounds and timers and releases the widgets.
  virtual void clear() {}
  // The screen's reaction to the device back key.
  virtual void back() {}
  // Ends the application.
  void exit();
  // Player controllers only: on the view's activation and deactivation.
  virtual void play() {}
  virtual void pause() {}
  virtual void stop() {}
};

}  // namespace moa
