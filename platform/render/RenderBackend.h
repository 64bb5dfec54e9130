// What the stage renderer draws with: textures, textured quads, filled polygons and mask layers, in pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct DevPoint {
  float x = 0, y = 0;
};

// A pixel rectangle of the output.
struct IRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  IRect intersected(const IRect& o) const;
};

// Colour multipliers 0..255 (255 keeps the channel); colours are 0..255 per channel.
struct Rgba {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool isWhite() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// A texture of the backend, made from straight-alpha ARGB pixels.
class RenderTexture {
 public:
  virtual ~RenderTexture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Replaces the pixels (same size).
  virtual void update(const uint32_t* argb) = 0;
  // The same, with pixels that stay valid and unchanged until the next update or the texture's end: the
  // backend may draw from them instead of a copy. `opaque`: every pixel is opaque, whatever its alpha byte
  // holds (see BitmapData::opaque).
  virtual void updateShared(const uint32_t* argb, bool opaque = false) = 0;
  // A rectangle of texels that are all fully opaque: the whole texture when every texel is, empty when there
  // is none or the backend does not track it.
  virtual IRect opaqueRect() const { return IRect{}; }
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void resize(int width, int height) = 0;
  // Called before each frame: a window target takes its output's size now (width() and height() give it
  // from here on), and a new size makes the next frame whole.
  virtual void followOutput() {}

  virtual std::unique_ptr<RenderTexture> createTexture(int width, int height, const uint32_t* argb) = 0;
  // A texture over pixels that stay valid and unchanged until its next update or its end (see updateShared).
  virtual std::unique_ptr<RenderTexture> createSharedTexture(int width, int height, const uint32_t* argb,
                                                             bool opaque = false) = 0;

  // Starts a frame: everything is drawn over an opaque clear colour (0xRRGGBB).
  virtual void begin(uint32_t rgb) = 0;
  // Whether beginRegion() keeps the last frame outside the region (else every frame is drawn whole).
  virtual bool drawsRegions() const { return false; }
  // Starts a frame that draws only inside `region`, leaving the last frame as it is elsewhere; the same
  // pixels as a whole frame inside it. Backends that do not keep frames draw the whole frame.
  virtual void beginRegion(uint32_t rgb, const IRect& /*region*/) { begin(rgb); }
  virtual void end() = 0;
  virtual void present() {}

  // Draws the texel rectangle (sx, sy, sw, sh) of `tex` mapped onto the parallelogram p[0] (top left),
  // p[1] (top right), p[2] (bottom right), p[3] (bottom left); colour multiplied by `mod`.
  virtual void drawQuad(RenderTexture& tex, const DevPoint p[4], float sx, float sy, float sw, float sh,
                        Rgba mod, bool smooth) = 0;
  // Fills a convex polygon; with `inner` (the same number of points, convex, inside `outer`) only the ring
  // between the two is filled.
  virtual void fillPolygon(const DevPoint* outer, const DevPoint* inner, int n, Rgba color) = 0;

  // Masks: drawing after pushLayer goes to a transparent layer over `r`. Two layers are pushed, first the
  // content, then the mask; popMask() composites the content, kept where the mask has alpha, onto what lies
  // below them and pops both.
  virtual void pushLayer(const IRect& r) = 0;
  virtual void popMask() = 0;
  // The rectangle drawing is clipped to now (the output or the current layer).
  virtual IRect clip() const = 0;

  // The last frame as opaque ARGB, row by row.
  virtual std::vector<uint32_t> readPixels() const = 0;
};

}  // namespace platform
