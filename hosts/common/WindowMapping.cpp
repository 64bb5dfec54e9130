/*
 * Maps between window points and stage pixels by way of output pixels, using one fitted matrix and
 * a points-per-pixel scale for each axis.
 */
#include "hosts/common/WindowMapping.h"

#include <algorithm>

#include "platform/render/StageFit.h"

namespace moa::host {

// Sizes below 1 are raised to 1, so a window without area cannot cause a division by zero.
WindowMapping::WindowMapping(int stageWidth, int stageHeight, int windowWidth, int windowHeight,
                             int outputWidth, int outputHeight)
    : toOutput_(platform::fitStage(stageWidth, stageHeight, outputWidth, outputHeight)),
      pointsPerPixelX_(double(std::max(1, windowWidth)) / std::max(1, outputWidth)),
      pointsPerPixelY_(double(std::max(1, windowHeight)) / std::max(1, outputHeight)) {}

platform::Point WindowMapping::toStage(platform::Point window) const {
  // With 800 points over 1600 pixels the scale is 0.5, so point 400 is output pixel 800.
  platform::Point output{window.x / pointsPerPixelX_, window.y / pointsPerPixelY_};
  return toOutput_.inverted().apply(output);
}

platform::Rect WindowMapping::toWindow(const platform::Rect& stage) const {
  platform::Rect out = toOutput_.applyBounds(stage);
  return platform::Rect{out.x * pointsPerPixelX_, out.y * pointsPerPixelY_, out.width * pointsPerPixelX_,
                        out.height * pointsPerPixelY_};
}

WindowMapping::Wheel WindowMapping::wheel(platform::Point window, double notches, bool flipped) const {
  return Wheel{toStage(window), flipped ? -notches : notches};
}

}  // namespace moa::host
