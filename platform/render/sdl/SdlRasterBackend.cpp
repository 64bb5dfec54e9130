#include "platform/render/sdl/SdlRasterBackend.h"

#include <SDL2/SDL.h>

#include "platform/log/Log.h"

namespace platform {

SdlRasterBackend::SdlRasterBackend(SDL_Renderer* renderer) : RasterBackend(1, 1), r_(renderer) {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(r_, &w, &h);
  RasterBackend::resize(w, h);
}

SdlRasterBackend::~SdlRasterBackend() {
  if (frameTex_) SDL_DestroyTexture(frameTex_);
}

int SdlRasterBackend::width() const {
  return RasterBackend::width();
}
int SdlRasterBackend::height() const {
  return RasterBackend::height();
}

void SdlRasterBackend::begin(uint32_t rgb) {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(r_, &w, &h);
  if (w != RasterBackend::width() || h != RasterBackend::height()) RasterBackend::resize(w, h);
  RasterBackend::begin(rgb);
}

void SdlRasterBackend::end() {
  RasterBackend::end();
  int w = RasterBackend::width(), h = RasterBackend::height();
  if (!frameTex_ || texW_ != w || texH_ != h) {
    if (frameTex_) SDL_DestroyTexture(frameTex_);
    frameTex_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    texW_ = w, texH_ = h;
    if (!frameTex_) {
      log::error("render", "cannot create the ", w, "x", h, " frame texture: ", SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(frameTex_, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(frameTex_, nullptr, frame().data(), w * 4);
  SDL_SetRenderTarget(r_, nullptr);
  SDL_RenderSetViewport(r_, nullptr);
  SDL_RenderCopy(r_, frameTex_, nullptr, nullptr);
}

void SdlRasterBackend::present() {
  SDL_RenderPresent(r_);
}

}  // namespace platform
