// Between a window's points, its output pixels and the stage shown in it (scaled evenly, centred, bars
// around): where the pointer lands on the stage, and where a stage rectangle lies in the window.
#pragma once

#include "platform/display/Geometry.h"

namespace moa::host {

class WindowMapping {
 public:
  // The window's client area in points and its output in pixels (more pixels than points on high-density
  // displays); the stage in stage pixels.
  WindowMapping(int stageWidth, int stageHeight, int windowWidth, int windowHeight, int outputWidth,
                int outputHeight);

  // A window point on the stage (outside the stage's rectangle on the bars).
  platform::Point toStage(platform::Point window) const;
  // A stage rectangle in window points.
  platform::Rect toWindow(const platform::Rect& stage) const;

  // A turn of the wheel with the mouse at `window`: where it acts on the stage, and the notches turned,
  // positive away from the user. `notches` as the window system reports them (SDL's preciseY), `flipped`
  // when it reports them the other way round (natural scrolling), which turns their sign.
  struct Wheel {
    platform::Point stage;
    double notches = 0;
  };
  Wheel wheel(platform::Point window, double notches, bool flipped) const;
  // The stage in output pixels, as the renderer draws it.
  const platform::Matrix& stageToOutput() const { return toOutput_; }

 private:
  platform::Matrix toOutput_;
  double pointsPerPixelX_;
  double pointsPerPixelY_;
};

}  // namespace moa::host
