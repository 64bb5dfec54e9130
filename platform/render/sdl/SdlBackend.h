// The backend over an SDL renderer: SDL_RenderGeometry for quads and polygons, target textures for masks.
#pragma once

#include <vector>

#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlBackend : public RenderBackend {
 public:
  explicit SdlBackend(SDL_Renderer* renderer);
  ~SdlBackend() override;

  int width() const override;
  int height() const override;
  void resize(int, int) override {}

  std::unique_ptr<RenderTexture> createTexture(int width, int height, const uint32_t* argb) override;
  std::unique_ptr<RenderTexture> createSharedTexture(int width, int height, const uint32_t* argb,
                                                     bool opaque) override;

  void begin(uint32_t rgb) override;
  void end() override;
  void present() override;

  void drawQuad(RenderTexture& tex, const DevPoint p[4], float sx, float sy, float sw, float sh, Rgba mod,
                bool smooth) override;
  void fillPolygon(const DevPoint* outer, const DevPoint* inner, int n, Rgba color) override;

  void pushLayer(const IRect& r) override;
  void popMask() override;
  IRect clip() const override;

  std::vector<uint32_t> readPixels() const override;

 private:
  struct Layer {
    IRect rect;
    SDL_Texture* tex;
  };
  void bindTop();
  std::vector<uint32_t> readLayer(const Layer& l);
  // Keeps the content where the mask has alpha and draws it below, with custom blend modes; false when the
  // renderer has none.
  bool compositeOnGpu(const Layer& mask, const Layer& content);
  // The same through reading both layers back (SDL's software renderer).
  void compositeByReading(const Layer& mask, const Layer& content);

  SDL_Renderer* r_;
  int outW_ = 0, outH_ = 0;  // output size of the frame being drawn
  std::vector<Layer> layers_;
  bool premultiplied_ = false;        // textures hold premultiplied colour (custom blending exists)
  int gpuBlend_ = -1;                 // custom blend modes: -1 not tried yet, 0 unsupported, 1 used
  SDL_Texture* composite_ = nullptr;  // the masked result, uploaded
  int compositeW_ = 0, compositeH_ = 0;
};

}  // namespace platform
