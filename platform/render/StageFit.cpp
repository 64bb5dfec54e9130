/*
 * Maps the stage onto the output with one scale for both axes, counting sizes below 1 as 1 so that
 * nothing divides by zero.
 */
#include "platform/render/StageFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

Matrix fitStage(double stageWidth, double stageHeight, double outputWidth, double outputHeight) {
  double sw = std::max(1.0, stageWidth), sh = std::max(1.0, stageHeight);
  double w = std::max(1.0, outputWidth), h = std::max(1.0, outputHeight);
  // 800 by 600 on 1920 by 1080 takes min(2.4, 1.8) = 1.8, leaving 240 pixels at each side.
  double s = std::min(w / sw, h / sh);
  return Matrix{s, 0, 0, s, std::round((w - sw * s) / 2), std::round((h - sh * s) / 2)};
}

Rect fittedStageRect(double stageWidth, double stageHeight, double outputWidth, double outputHeight) {
  Matrix m = fitStage(stageWidth, stageHeight, outputWidth, outputHeight);
  return Rect{m.tx, m.ty, std::max(1.0, stageWidth) * m.a, std::max(1.0, stageHeight) * m.d};
}

}  // namespace platform
