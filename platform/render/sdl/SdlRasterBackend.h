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
  void followOutput() override;

  void begin(uint32_t rgb) override;
  void beginRegion(uint32_t rgb, const IRect& region) override;
  bool drawsRegions() const override { return keepsOutput_; }
  // Uploads what the frame drew and copies it onto the renderer's output.
  void end() override;
  void present() override;

 private:
  bool ensureTexture();

  SDL_Renderer* r_;
  SDL_Texture* frameTex_ = nullptr;
  int texW_ = 0, texH_ = 0;
  // SDL's software renderer draws into the window's own surface, which keeps the last frame: only what
  // changed is copied onto it. Other renderers' back buffers do not keep it: they take the whole frame.
  bool keepsOutput_ = false;
  bool wholeNext_ = true;  // the output does not hold the last frame (new texture or output)
};

}  // namespace platform
