/*
 * Draws textured quads and polygons through an SDL renderer and builds masks out of off-screen
 * target textures. A frame runs from begin() through the draws to end() and present(). A mask
 * takes two pushLayer() calls, content first and mask second, and popMask() then merges the pair
 * into what lies below. While a layer is open, draws go to its texture, so device points are
 * shifted by the origin that clip() returns. The constructor tests once whether custom blending
 * works, and that answer decides both how textures store their pixels and how drawQuad() scales
 * its colour.
 */
#include "platform/render/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {
namespace {

// Premultiplied colour over the destination.
SDL_BlendMode premultipliedOver() {
  // The source colour factor is ONE because the texels were already multiplied by their alpha at
  // upload; a SRC_ALPHA factor would apply alpha twice.
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Straight-alpha resampling mixes in the colour of clear texels: give each clear texel the mean colour of its
// visible neighbours so that edges do not darken. Empty when nothing is clear.
std::vector<uint32_t> bleedIntoClear(const uint32_t* px, int w, int h) {
  std::size_t n = static_cast<std::size_t>(w) * h;
  if (std::none_of(px, px + n, [](uint32_t c) { return (c >> 24) == 0; })) return {};
  std::vector<uint32_t> out(px, px + n);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((px[static_cast<std::size_t>(y) * w + x] >> 24) != 0) continue;
      uint32_t r = 0, g = 0, b = 0, k = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
          // Reads the source and not the output, so colour spreads by one texel only and the
          // result does not depend on scan order.
          uint32_t c = px[static_cast<std::size_t>(yy) * w + xx];
          if ((c >> 24) == 0) continue;
          r += (c >> 16) & 255, g += (c >> 8) & 255, b += c & 255, ++k;
        }
      }
      // Alpha stays 0, so the texel is still invisible unless filtering blends it with a
      // neighbour. Two visible neighbours with red 200 and 101 give 301 / 2 = 150. A texel with no
      // visible neighbour keeps its value.
      if (k) out[static_cast<std::size_t>(y) * w + x] = ((r / k) << 16) | ((g / k) << 8) | (b / k);
    }
  }
  return out;
}

// Owns one SDL texture together with the size the caller asked for. If creation fails, tex_ stays
// null, uploads do nothing and get() returns null, which makes drawQuad() skip the draw.
class SdlTexture : public RenderTexture {
 public:
  // Premultiplied textures resample without dark fringes at transparent edges (where custom blending exists).
  SdlTexture(SDL_Renderer* r, int w, int h, const uint32_t* argb, bool premultiplied)
      : r_(r), w_(w), h_(h), premultiplied_(premultiplied) {
    // SDL refuses zero-sized textures, so an empty image still gets one texel; w_ and h_ keep the
    // requested size, and the uploads test them before reading pixels.
    tex_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, std::max(1, w),
                             std::max(1, h));
    if (!tex_) {
      log::error("render", "cannot create a ", w, "x", h, " texture: ", SDL_GetError());
      return;
    }
    SDL_SetTextureBlendMode(tex_, premultiplied_ ? premultipliedOver() : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex_, SDL_ScaleModeNearest);
    if (argb) update(argb);
  }
  ~SdlTexture() override {
    if (tex_) SDL_DestroyTexture(tex_);
  }
  int width() const override { return w_; }
  int height() const override { return h_; }
  void updateShared(const uint32_t* argb, bool opaque) override {
    if (!opaque) return update(argb);
    if (!tex_ || w_ <= 0 || h_ <= 0) return;
    // Opaque texels need neither premultiplying nor bleeding: one pass sets the alpha bytes as they go up.
    std::size_t n = static_cast<std::size_t>(w_) * h_;
    if (opaqueRows_.size() != n) opaqueRows_.resize(n);
    for (std::size_t i = 0; i < n; ++i) opaqueRows_[i] = argb[i] | 0xFF000000u;
    SDL_UpdateTexture(tex_, nullptr, opaqueRows_.data(), w_ * 4);
  }
  void update(const uint32_t* argb) override {
    if (!tex_ || w_ <= 0 || h_ <= 0) return;
    opaqueRows_ = {};
    if (!premultiplied_) {
      std::vector<uint32_t> bled = bleedIntoClear(argb, w_, h_);
      // The pitch is in bytes: w_ texels of four bytes each. With no clear texels the caller's
      // pixels go up directly.
      SDL_UpdateTexture(tex_, nullptr, bled.empty() ? argb : bled.data(), w_ * 4);
      return;
    }
    std::vector<uint32_t> pm(argb, argb + static_cast<std::size_t>(w_) * h_);
    for (uint32_t& c : pm) {
      uint32_t a = c >> 24;
      if (a == 255) continue;
      // Adding 127 rounds to nearest: value 200 at alpha 128 gives (25600 + 127) / 255 = 100. A
      // fully clear texel becomes 0 in every channel.
      auto m = [a](uint32_t v) { return (v * a + 127) / 255; };
      c = (a << 24) | (m((c >> 16) & 255) << 16) | (m((c >> 8) & 255) << 8) | m(c & 255);
    }
    SDL_UpdateTexture(tex_, nullptr, pm.data(), w_ * 4);
  }
  bool premultiplied() const { return premultiplied_; }
  SDL_Texture* get(bool smooth) {
    SDL_ScaleMode m = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (tex_ && m != mode_) {
      // The mode is read when the queued draws run: flush those that used the old one.
      SDL_RenderFlush(r_);
      SDL_SetTextureScaleMode(tex_, m);
      mode_ = m;
    }
    return tex_;
  }

 private:
  SDL_Renderer* r_;
  int w_, h_;
  SDL_Texture* tex_ = nullptr;
  // Has to match the scale mode set in the constructor, because get() calls SDL only when the
  // requested mode differs from this one.
  SDL_ScaleMode mode_ = SDL_ScaleModeNearest;
  bool premultiplied_;
  std::vector<uint32_t> opaqueRows_;  // kept for the next frame of an opaque texture (a video)
};

// Turns a device point into a coordinate of the bound target: with a layer whose left edge is at
// 100, x = 130 becomes 30.
SDL_Vertex vertex(const DevPoint& p, int ox, int oy, Rgba c, float u = 0, float v = 0) {
  SDL_Vertex out;
  out.position = SDL_FPoint{p.x - static_cast<float>(ox), p.y - static_cast<float>(oy)};
  out.color = SDL_Color{c.r, c.g, c.b, c.a};
  out.tex_coord = SDL_FPoint{u, v};
  return out;
}

}  // namespace

// Tries the premultiplied blend mode on a one-texel texture, as SDL reports support only when a
// mode is set. If the probe cannot be created, premultiplied_ stays false and textures keep
// straight alpha.
SdlBackend::SdlBackend(SDL_Renderer* renderer) : r_(renderer) {
  SDL_Texture* probe = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (probe) {
    premultiplied_ = SDL_SetTextureBlendMode(probe, premultipliedOver()) == 0;
    SDL_DestroyTexture(probe);
  }
}

// The renderer must still exist here, since SDL frees a renderer's textures along with it.
SdlBackend::~SdlBackend() {
  for (auto& l : layers_) {
    if (l.tex) SDL_DestroyTexture(l.tex);
  }
  if (composite_) SDL_DestroyTexture(composite_);
}

int SdlBackend::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  return w;
}

int SdlBackend::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r_, &w, &h);
  return h;
}

std::unique_ptr<RenderTexture> SdlBackend::createSharedTexture(int width, int height, const uint32_t* argb,
                                                               bool opaque) {
  // Built without pixels so that the first upload goes through updateShared(), which honours the
  // opaque flag; the constructor's own upload would use the alpha bytes as they are.
  auto tex = std::make_unique<SdlTexture>(r_, width, height, nullptr, premultiplied_);
  tex->updateShared(argb, opaque);
  return tex;
}

std::unique_ptr<RenderTexture> SdlBackend::createTexture(int width, int height, const uint32_t* argb) {
  return std::make_unique<SdlTexture>(r_, width, height, argb, premultiplied_);
}

void SdlBackend::begin(uint32_t rgb) {
  // Layers still open from an earlier frame are dropped, so an unmatched pushLayer() cannot
  // redirect this frame's draws.
  for (auto& l : layers_) {
    if (l.tex) SDL_DestroyTexture(l.tex);
  }
  layers_.clear();
  SDL_SetRenderTarget(r_, nullptr);
  SDL_GetRendererOutputSize(r_, &outW_, &outH_);
  SDL_RenderSetViewport(r_, nullptr);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255);
  SDL_RenderClear(r_);
}

void SdlBackend::end() {
  SDL_RenderFlush(r_);
}

void SdlBackend::present() {
  SDL_RenderPresent(r_);
}

IRect SdlBackend::clip() const {
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    if (it->tex) return it->rect;
  }
  return IRect{0, 0, outW_, outH_};
}

void SdlBackend::drawQuad(RenderTexture& texture, const DevPoint p[4], float sx, float sy, float sw, float sh,
                          Rgba mod, bool smooth) {
  auto& tex = static_cast<SdlTexture&>(texture);
  SDL_Texture* t = tex.get(smooth);
  if (!t || tex.width() <= 0 || tex.height() <= 0) return;
  IRect c = clip();
  // SDL wants texture coordinates as fractions of the texture: in a 64-wide texture, sx = 16 and
  // sw = 32 give u from 0.25 to 0.75.
  float iw = 1.0f / static_cast<float>(tex.width()), ih = 1.0f / static_cast<float>(tex.height());
  float u0 = sx * iw, v0 = sy * ih, u1 = (sx + sw) * iw, v1 = (sy + sh) * ih;
  // SDL multiplies colour and alpha by the vertex colour separately. Premultiplied texels
  // therefore need the colour part scaled by the alpha too, or a faded quad would be too bright:
  // white at alpha 128 becomes 128, 128, 128, 128.
  if (tex.premultiplied() && mod.a != 255) {
    auto m = [&](uint8_t v) { return static_cast<uint8_t>((v * mod.a + 127) / 255); };
    mod = Rgba{m(mod.r), m(mod.g), m(mod.b), mod.a};
  }
  SDL_Vertex v[4] = {vertex(p[0], c.x, c.y, mod, u0, v0), vertex(p[1], c.x, c.y, mod, u1, v0),
                     vertex(p[2], c.x, c.y, mod, u1, v1), vertex(p[3], c.x, c.y, mod, u0, v1)};
  // Two triangles sharing the diagonal from p[0] to p[2], so the corners must come in order around
  // the quad, starting at the source's top left.
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, t, v, 4, idx, 6);
}

void SdlBackend::fillPolygon(const DevPoint* outer, const DevPoint* inner, int n, Rgba color) {
  if (n < 3) return;
  IRect c = clip();
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(inner ? 2 * n : n);
  for (int i = 0; i < n; ++i) v.push_back(vertex(outer[i], c.x, c.y, color));
  if (inner) {
    for (int i = 0; i < n; ++i) v.push_back(vertex(inner[i], c.x, c.y, color));
    // The ring is cut into one quad per side, outer points at 0..n-1 and inner ones at n..2n-1, so
    // both outlines need n points in matching order. The last side wraps round: n = 4, i = 3 gives
    // 3, 0, 4 and 3, 4, 7.
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      idx.insert(idx.end(), {i, j, n + j, i, n + j, n + i});
    }
  } else {
    // A fan from the first point, which suits convex outlines: five points give 0 1 2, 0 2 3 and 0
    // 3 4.
    for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {0, i, i + 1});
  }
  // Without a texture SDL uses the renderer's draw blend mode, which begin() and pushLayer() set
  // to BLEND.
  SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void SdlBackend::bindTop() {
  SDL_SetRenderTarget(r_, layers_.empty() ? nullptr : layers_.back().tex);
}

void SdlBackend::pushLayer(const IRect& r) {
  Layer l;
  // Cutting to the current clip keeps a nested layer within the one below and saves texture
  // memory; the result may be empty, hence the minimum size of 1.
  l.rect = r.intersected(clip());
  l.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, l.rect.w),
                            std::max(1, l.rect.h));
  if (!l.tex) log::error("render", "cannot create a mask layer (drawn unmasked): ", SDL_GetError());
  layers_.push_back(l);
  bindTop();
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  // Starting from transparent black is what leaves premultiplied colour in the layer, and both
  // compositing paths count on that.
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderClear(r_);
}

// Leaves the layer bound as the render target, so the caller has to call bindTop() before drawing
// on. A failed read is logged and the buffer is still returned.
std::vector<uint32_t> SdlBackend::readLayer(const Layer& l) {
  std::vector<uint32_t> px(static_cast<std::size_t>(std::max(1, l.rect.w)) * std::max(1, l.rect.h), 0u);
  SDL_SetRenderTarget(r_, l.tex);
  if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), std::max(1, l.rect.w) * 4) !=
      0) {
    log::error("render", "cannot read a mask layer: ", SDL_GetError());
  }
  return px;
}

void SdlBackend::popMask() {
  if (layers_.size() < 2) return;
  Layer mask = layers_.back();
  Layer content = layers_[layers_.size() - 2];
  // Both layers leave the stack before compositing, so that clip() and bindTop() already refer to
  // the target that receives the result. The copies above keep the textures until they are
  // destroyed below.
  layers_.resize(layers_.size() - 2);
  const IRect& r = content.rect;
  if (mask.tex && content.tex && !r.empty()) {
    if (!compositeOnGpu(mask, content)) compositeByReading(mask, content);
  }
  if (mask.tex) SDL_DestroyTexture(mask.tex);
  if (content.tex) SDL_DestroyTexture(content.tex);
  bindTop();
}

bool SdlBackend::compositeOnGpu(const Layer& mask, const Layer& content) {
  if (gpuBlend_ == 0) return false;
  // content *= mask alpha, then premultiplied content over what lies below.
  const SDL_BlendMode keep =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  const SDL_BlendMode over = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Both modes are tested before anything is drawn, so the fallback still finds the two layers
  // untouched.
  if (SDL_SetTextureBlendMode(mask.tex, keep) != 0 || SDL_SetTextureBlendMode(content.tex, over) != 0) {
    gpuBlend_ = 0;  // the renderer has no custom blending: read the layers back from now on
    log::info("render", "masks are composited by reading layers back (no custom blend modes)");
    return false;
  }
  if (gpuBlend_ < 0) log::info("render", "masks are composited with custom blend modes");
  gpuBlend_ = 1;
  SDL_SetRenderTarget(r_, content.tex);
  // The mask is mapped onto the whole content layer, so the two must have been pushed with the
  // same rect.
  SDL_RenderCopy(r_, mask.tex, nullptr, nullptr);
  bindTop();
  IRect below = clip();
  SDL_Rect dst{content.rect.x - below.x, content.rect.y - below.y, content.rect.w, content.rect.h};
  SDL_RenderCopy(r_, content.tex, nullptr, &dst);
  return true;
}

void SdlBackend::compositeByReading(const Layer& mask, const Layer& content) {
  const IRect& r = content.rect;
  std::vector<uint32_t> m = readLayer(mask);
  std::vector<uint32_t> px = readLayer(content);
  // Layers hold premultiplied colour (blending over transparent black); the result goes back as straight.
  for (std::size_t i = 0; i < px.size(); ++i) {
    uint32_t ca = px[i] >> 24, ma = m[i] >> 24;
    // Alphas multiply as fractions of 255: 128 and 128 give (16384 + 127) / 255 = 64.
    uint32_t a = (ca * ma + 127) / 255;
    if (a == 0) {
      px[i] = 0;
      continue;
    }
    // Divides by the content's alpha, not the masked one, because that is what the colour was
    // multiplied with: 64 at alpha 128 returns to 128. ca cannot be 0 here, as a would then be 0
    // as well. The cap absorbs rounding in the layer.
    auto un = [ca](uint32_t v) { return std::min(255u, (v * 255 + ca / 2) / ca); };
    px[i] = (a << 24) | (un((px[i] >> 16) & 255) << 16) | (un((px[i] >> 8) & 255) << 8) | un(px[i] & 255);
  }
  bindTop();
  // The upload texture is kept between masks and made again only when the size changes; popMask()
  // has already ruled out an empty rect.
  if (!composite_ || compositeW_ != r.w || compositeH_ != r.h) {
    if (composite_) SDL_DestroyTexture(composite_);
    composite_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, r.w, r.h);
    compositeW_ = r.w, compositeH_ = r.h;
    if (!composite_) return;
    SDL_SetTextureBlendMode(composite_, SDL_BLENDMODE_BLEND);
  }
  SDL_UpdateTexture(composite_, nullptr, px.data(), r.w * 4);
  IRect below = clip();
  SDL_Rect dst{r.x - below.x, r.y - below.y, r.w, r.h};
  SDL_RenderCopy(r_, composite_, nullptr, &dst);
}

std::vector<uint32_t> SdlBackend::readPixels() const {
  int w = width(), h = height();
  std::vector<uint32_t> px(static_cast<std::size_t>(std::max(0, w)) * std::max(0, h), 0u);
  if (px.empty()) return px;
  // The output stays bound afterwards, so this belongs outside any open layer, and before
  // present(), after which SDL no longer guarantees the back buffer's contents.
  SDL_SetRenderTarget(r_, nullptr);
  if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) {
    log::error("render", "cannot read the frame: ", SDL_GetError());
  }
  for (auto& p : px) p |= 0xFF000000u;
  return px;
}

}  // namespace platform
