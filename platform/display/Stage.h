// The root of the display tree: its size in pixels, frame rate, quality and background colour.
#pragma once

#include "platform/display/Container.h"

namespace platform {

class Stage : public Container {
 public:
  Stage(int width, int height);
  ~Stage() override;

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  void setSize(int width, int height);

  // Frames per second of ticks and timeline clips.
  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps);

  // "low", "medium", "high", "best": recorded; the renderer uses it where it can (smoothing).
  const std::string& quality() const { return quality_; }
  void setQuality(std::string q);

  uint32_t color() const { return color_; }
  void setColor(uint32_t rgb);

  // The stage of the running program (the one most recently constructed and still alive).
  static Stage* current();

  std::string typeName() const override { return "Stage"; }

 private:
  int width_;
  int height_;
  double frameRate_ = 30;
  std::string quality_ = "high";
  uint32_t color_ = 0x000000;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace platform
