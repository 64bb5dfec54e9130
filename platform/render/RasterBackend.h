// The headless backend: our own scanline rasteriser over an ARGB frame in memory (premultiplied inside).
#pragma once

#include <array>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace platform {

class RasterBackend : public RenderBackend {
 public:
  RasterBackend(int width, int height);

  int width() const override { return width_; }
  int height() const override { return height_; }
  void resize(int width, int height) override;

  std::unique_ptr<RenderTexture> createTexture(int width, int height, const uint32_t* argb) override;
  // An opaque texture draws from `argb` itself; any other keeps a premultiplied copy.
  std::unique_ptr<RenderTexture> createSharedTexture(int width, int height, const uint32_t* argb,
                                                     bool opaque) override;

  void begin(uint32_t rgb) override;
  // Draws only inside `region`; the rest of the frame keeps what the last frame drew there.
  void beginRegion(uint32_t rgb, const IRect& region) override;
  bool drawsRegions() const override { return true; }
  // The rectangle the frame under way draws (the whole frame after begin()).
  const IRect& region() const { return region_; }
  void end() override { ensureCleared(); }

  void drawQuad(RenderTexture& tex, const DevPoint p[4], float sx, float sy, float sw, float sh, Rgba mod,
                bool smooth) override;
  void fillPolygon(const DevPoint* outer, const DevPoint* inner, int n, Rgba color) override;

  // Rectangles of the frame that the next draws may leave as they are, because later draws cover them
  // with opaque pixels (empty: none). Filled polygons and bitmaps drawn 1:1 leave them out; drawing in a
  // layer and resampled bitmaps draw them.
  static constexpr int kHoles = 2;
  void setHoles(const std::array<IRect, kHoles>& holes) { holes_ = holes; }

  void pushLayer(const IRect& r) override;
  void popMask() override;
  IRect clip() const override;

  std::vector<uint32_t> readPixels() const override { return frame_; }
  // The frame itself (opaque ARGB), without a copy.
  const std::vector<uint32_t>& frame() const { return frame_; }

 private:
  struct Layer {
    IRect rect;
    IRect whole;  // the rectangle the layer would have in a whole frame (not narrowed to the region)
    std::vector<uint32_t> px;
  };
  // Where drawing goes now: the frame or the top layer.
  struct Target {
    uint32_t* px;  // the pixel at (rect.x, rect.y)
    int stride;
    IRect rect;  // in output pixels
    uint32_t* at(int x, int y) const {
      return px + static_cast<std::ptrdiff_t>(y - rect.y) * stride + (x - rect.x);
    }
  };
  Target target();
  // What clip() would be in a whole frame: the frame, or the top layer's whole rectangle.
  IRect wholeClip() const;
  bool partial() const;
  // The clear of begin() is done before the first draw; a first draw copied 1:1 clears only the pixels
  // its opaque texels do not cover.
  void ensureCleared();
  // A first draw over rows [y0, y1) of a frame still to be cleared clears the rows around them at once and
  // each of its own rows as it draws it (clearRow), while the row is in the cache; true when it is to.
  // Otherwise the frame is cleared now (if it still is to be) and false.
  bool clearAround(int y0, int y1);
  // draw(from, to) for the runs of pixels [a, b) of row y outside the holes, from left to right.
  template <class Draw>
  void aroundHole(int y, int a, int b, const Draw& draw) const;
  // Clears row y except the pixels [from, to), which the draw overwrites.
  void clearRow(int y, int from, int to);

  int width_;
  int height_;
  std::vector<uint32_t> frame_;
  std::vector<Layer> layers_;
  std::vector<std::vector<uint32_t>> spare_;  // layer buffers kept for reuse
  IRect region_;  // where this frame draws
  bool clearPending_ = false;
  uint32_t clearColor_ = 0xFF000000u;
  std::array<IRect, kHoles> holes_{};
};

}  // namespace platform
