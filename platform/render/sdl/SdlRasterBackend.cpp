/*
 * Lets the base class rasterise into memory, then uploads the drawn region to a streaming texture
 * and copies that onto the SDL output in end(). wholeNext_ links one frame to the next: while it
 * is set, beginRegion() widens the region to the full frame and end() copies all of it. The output
 * size is read only in the constructor and in followOutput(), so a resize takes effect once the
 * latter runs.
 */
#include "platform/render/sdl/SdlRasterBackend.h"

#include <SDL2/SDL.h>

#include "platform/log/Log.h"

namespace platform {

SdlRasterBackend::SdlRasterBackend(SDL_Renderer* renderer) : RasterBackend(1, 1), r_(renderer) {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(r_, &w, &h);
  RasterBackend::resize(w, h);
  SDL_RendererInfo info{};
  // A failed query counts as an output that does not keep its pixels, which costs full copies but
  // shows no stale areas.
  keepsOutput_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
  beginRegion(rgb, IRect{0, 0, 1 << 30, 1 << 30});
}

void SdlRasterBackend::followOutput() {
  int w = 1, h = 1;
  SDL_GetRendererOutputSize(r_, &w, &h);
  if (w != RasterBackend::width() || h != RasterBackend::height()) {
    RasterBackend::resize(w, h);
    wholeNext_ = true;
  }
}

void SdlRasterBackend::beginRegion(uint32_t rgb, const IRect& region) {
  // A region of a frame that the output does not hold yet grows to the whole frame.
  RasterBackend::beginRegion(
      rgb, wholeNext_ ? IRect{0, 0, RasterBackend::width(), RasterBackend::height()} : region);
}

bool SdlRasterBackend::ensureTexture() {
  int w = RasterBackend::width(), h = RasterBackend::height();
  if (frameTex_ && texW_ == w && texH_ == h) return true;
  if (frameTex_) SDL_DestroyTexture(frameTex_);
  frameTex_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  texW_ = w, texH_ = h;
  if (!frameTex_) {
    log::error("render", "cannot create the ", w, "x", h, " frame texture: ", SDL_GetError());
    return false;
  }
  // The copy must replace the old output pixels, not blend with them.
  SDL_SetTextureBlendMode(frameTex_, SDL_BLENDMODE_NONE);
  return true;
}

void SdlRasterBackend::end() {
  RasterBackend::end();
  // Must be worked out before ensureTexture(), which brings texW_ and texH_ up to date.
  bool fresh = !frameTex_ || texW_ != RasterBackend::width() || texH_ != RasterBackend::height();
  if (!ensureTexture()) return;
  int w = RasterBackend::width();
  // A new texture holds nothing yet: it takes the whole frame, and so does the output.
  SDL_Rect all{0, 0, w, RasterBackend::height()};
  SDL_Rect r = fresh ? all : SDL_Rect{region().x, region().y, region().w, region().h};
  if (r.w <= 0 || r.h <= 0) return;
  // Rows are w pixels apart in the full frame: with w = 100, a region at x 5, y 2 starts at pixel
  // 205, and the pitch stays that of the whole frame.
  const uint32_t* from = frame().data() + static_cast<std::ptrdiff_t>(r.y) * w + r.x;
  SDL_UpdateTexture(frameTex_, &r, from, w * 4);
  SDL_SetRenderTarget(r_, nullptr);
  SDL_RenderSetViewport(r_, nullptr);
  if (keepsOutput_ && !fresh && !wholeNext_) {
    SDL_RenderCopy(r_, frameTex_, &r, &r);
  } else {
    SDL_RenderCopy(r_, frameTex_, nullptr, nullptr);
  }
  wholeNext_ = !keepsOutput_;
}

void SdlRasterBackend::present() {
  SDL_RenderPresent(r_);
}

}  // namespace platform
