// Draws with the headless rasteriser and shows the frame through an SDL renderer (for software renderers).
#pragma once

#include "platform/render/RasterBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlRasterBackend : public RasterBackend {
 public:
  explicit SdlRasterBackend(SDL_Renderer* renderer);
  ~SdlRasterBackend() override;

  int width() const override;
  int height() const override;
  void resize(int, int) override {}

  void begin(uint32_t rgb) override;
  // Uploads the frame and copies it onto the renderer's output.
  void end() override;
  void present() override;

 private:
  SDL_Renderer* r_;
  SDL_Texture* frameTex_ = nullptr;
  int texW_ = 0, texH_ = 0;
};

}  // namespace platform
