#include "platform/render/StageRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/log/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/FontTextMeasurer.h"
#include "platform/render/FrameChanges.h"
#include "platform/render/LeafReach.h"
#include "platform/render/RasterBackend.h"
#include "platform/render/ShapeOutline.h"
#include "platform/render/StageFit.h"
#include "platform/render/TextureCache.h"

namespace platform {
namespace {

constexpr int kMaxMaskDepth = 4;
// The fewest pixels of a leaf under a later cover for which its drawing leaves them out.
constexpr int64_t kMinHole = 64 * 64;

uint8_t unit(double v) {
  return static_cast<uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
}
uint8_t channel(double v) {
  return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// The object's own colour transform followed by its alpha.
ColorTransform localColor(const DisplayObject& obj) {
  ColorTransform ct = obj.colorTransform();
  ct.alphaMultiplier *= obj.alpha();
  ct.alphaOffset *= obj.alpha();
  return ct;
}

// A straight colour 0xRRGGBB with alpha 0..1 through a colour transform.
Rgba transformColor(uint32_t rgb, double alpha, const ColorTransform& ct) {
  return Rgba{channel(((rgb >> 16) & 255) * ct.redMultiplier + ct.redOffset),
              channel(((rgb >> 8) & 255) * ct.greenMultiplier + ct.greenOffset),
              channel((rgb & 255) * ct.blueMultiplier + ct.blueOffset),
              channel(alpha * 255 * ct.alphaMultiplier + ct.alphaOffset)};
}

void toDevice(const Matrix& m, const Rect& r, DevPoint out[4]) {
  const Point c[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
  for (int i = 0; i < 4; ++i) {
    Point p = m.apply(c[i]);
    out[i] = DevPoint{static_cast<float>(p.x), static_cast<float>(p.y)};
  }
}

// A translation-only mapping keeps pixels whole: snap it to the pixel grid so nothing is resampled.
Matrix snapped(const Matrix& m) {
  if (std::fabs(m.a - 1) < 1e-6 && std::fabs(m.d - 1) < 1e-6 && std::fabs(m.b) < 1e-9 &&
      std::fabs(m.c) < 1e-9) {
    return Matrix{1, 0, 0, 1, std::round(m.tx), std::round(m.ty)};
  }
  return m;
}

Rect toRect(const IRect& r) {
  return Rect{double(r.x), double(r.y), double(r.w), double(r.h)};
}

IRect toIRect(const Rect& r) {
  int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
  int rr = static_cast<int>(std::ceil(r.right())), b = static_cast<int>(std::ceil(r.bottom()));
  return IRect{l, t, rr - l, b - t};
}

}  // namespace

struct StageRenderer::Impl {
  std::unique_ptr<RenderBackend> backend;
  std::shared_ptr<FontLibrary> fonts;
  std::unique_ptr<TextureCache> cache;
  Matrix view;
  int drawn = 0;
  int culled = 0;
  int occludedCount = 0;
  bool lowQuality = false;
  // The rasteriser's pixel rules are known here: what an opaque rectangle covers can be skipped exactly.
  RasterBackend* raster = nullptr;
  std::unordered_set<const DisplayObject*> occluded;
  // Leaves partly under a later cover, with the cover: the rasteriser leaves those pixels out.
  std::unordered_map<const DisplayObject*, std::array<IRect, RasterBackend::kHoles>> holes;
  int holeCount = 0;
  int maskDepth = 0;
  bool maskCycleLogged = false;

  FrameChanges changes;
  bool trackChanges = false;  // renderChanges() is in use: every frame keeps its list of leaves

  void startFrame(const Stage& stage);
  void drawFrame(const Stage& stage, const IRect* region);
  void drawObject(const DisplayObject& obj, const Matrix& parent, const ColorTransform& parentCt);
  void drawContent(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct);
  void drawMasked(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct);
  void drawBitmap(const Bitmap& bmp, const Matrix& m, const ColorTransform& ct);
  void drawShape(const Shape& shape, const Matrix& m, const ColorTransform& ct);
  void drawText(const TextField& tf, const Matrix& m, const ColorTransform& ct);

  // Occlusion: the leaves of the tree in drawing order, each with the pixels it may touch and those it
  // covers with opaque pixels; a leaf that lies wholly inside what a later one covers is not drawn.
  struct Leaf {
    const DisplayObject* obj;
    IRect touched;
    std::vector<IRect> covers;
    bool holes = false;  // the rasteriser can leave part of it out (a shape or bitmap, not in a mask)
  };
  void findOccluded(const Stage& stage);
  void listLeaves(const DisplayObject& obj, const Matrix& parent, const ColorTransform& parentCt,
                  std::vector<Leaf>& out);
  void listCovers(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct, Leaf& leaf);
  // Around a stage that does not fill the output: bars of the stage colour over whatever was drawn beyond
  // the stage's edges.
  void fillBars(const Stage& stage, int w, int h) {
    Rect shown = view.applyBounds(
        Rect{0, 0, double(std::max(1, stage.stageWidth())), double(std::max(1, stage.stageHeight()))});
    uint32_t c = stage.color();
    Rgba color{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255};
    auto bar = [&](double l, double t, double r, double b) {
      if (r <= l || b <= t) return;
      const DevPoint p[4] = {
          {float(l), float(t)}, {float(r), float(t)}, {float(r), float(b)}, {float(l), float(b)}};
      backend->fillPolygon(p, nullptr, 4, color);
    };
    bar(0, 0, w, shown.y);
    bar(0, shown.bottom(), w, h);
    bar(0, shown.y, shown.x, shown.bottom());
    bar(shown.right(), shown.y, w, shown.bottom());
  }
  // False (counted as culled) when the local rectangle lands outside the clip.
  bool onTarget(const Matrix& m, const Rect& local) {
    if (m.applyBounds(local).intersects(toRect(backend->clip()))) return true;
    ++culled;
    return false;
  }
};

std::unique_ptr<StageRenderer> StageRenderer::createSoftware(int width, int height) {
  return std::make_unique<StageRenderer>(std::make_unique<RasterBackend>(width, height));
}

StageRenderer::StageRenderer(std::unique_ptr<RenderBackend> backend) : impl_(std::make_unique<Impl>()) {
  impl_->backend = std::move(backend);
  impl_->fonts = FontLibrary::shared();
  FontTextMeasurer::install();
  impl_->cache = std::make_unique<TextureCache>(*impl_->backend, impl_->fonts);
  impl_->raster = dynamic_cast<RasterBackend*>(impl_->backend.get());
}

StageRenderer::~StageRenderer() {
  // Textures go before the backend that made them.
  impl_->cache.reset();
}

void StageRenderer::render(const Stage& stage) {
  Impl& d = *impl_;
  d.backend->followOutput();
  int w = d.backend->width(), h = d.backend->height();
  d.view = fitStage(stage.stageWidth(), stage.stageHeight(), w, h);
  if (d.trackChanges) d.changes.update(stage, d.view, w, h);
  d.startFrame(stage);
  d.drawFrame(stage, nullptr);
  d.cache->endFrame();
}

bool StageRenderer::renderChanges(const Stage& stage) {
  Impl& d = *impl_;
  d.trackChanges = true;
  d.backend->followOutput();
  int w = d.backend->width(), h = d.backend->height();
  d.view = fitStage(stage.stageWidth(), stage.stageHeight(), w, h);
  std::vector<IRect> rects = d.changes.update(stage, d.view, w, h);
  if (rects.empty()) return false;
  d.startFrame(stage);
  if (d.backend->drawsRegions()) {
    for (const IRect& r : rects) d.drawFrame(stage, &r);
  } else {
    d.drawFrame(stage, nullptr);
  }
  d.cache->endFrame();
  return true;
}

// Counts reset; what the rasteriser may skip is found once for the whole frame, whatever region is drawn.
void StageRenderer::Impl::startFrame(const Stage& stage) {
  lowQuality = stage.quality() == "low";
  drawn = culled = occludedCount = 0;
  occluded.clear();
  holes.clear();
  holeCount = 0;
  if (raster) findOccluded(stage);
}

// One pass over the tree: the whole frame, or only `region` of it.
void StageRenderer::Impl::drawFrame(const Stage& stage, const IRect* region) {
  int w = backend->width(), h = backend->height();
  lowQuality = stage.quality() == "low";
  maskDepth = 0;
  region ? backend->beginRegion(stage.color(), *region) : backend->begin(stage.color());
  drawObject(stage, view, ColorTransform{});
  fillBars(stage, w, h);
  backend->end();
}

void StageRenderer::Impl::drawObject(const DisplayObject& obj, const Matrix& parent,
                                     const ColorTransform& parentCt) {
  if (!obj.visible() || obj.alpha() <= 0 || obj.isMask()) return;
  Matrix m = parent * obj.localMatrix();
  ColorTransform ct = parentCt * localColor(obj);
  if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
  if (!occluded.empty() && occluded.count(&obj)) {
    ++occludedCount;
    return;
  }
  auto hole = holes.empty() ? holes.end() : holes.find(&obj);
  if (hole != holes.end()) raster->setHoles(hole->second);
  if (obj.mask()) {
    drawMasked(obj, m, ct);
  } else {
    drawContent(obj, m, ct);
  }
  if (hole != holes.end()) raster->setHoles({});
}

namespace {

// The pixels whose centres the rasteriser fills for the quadrilateral p (in drawing order), when it is an
// upright rectangle: the rows whose centre lies in [top, bottom) and the columns from the vertical edges,
// computed in the same float steps as its spans. Empty for any other shape.
IRect coveredPixels(const DevPoint p[4]) {
  bool upright = (p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[3].x && p[1].x == p[2].x) ||
                 (p[0].x == p[1].x && p[2].x == p[3].x && p[0].y == p[3].y && p[1].y == p[2].y);
  if (!upright) return IRect{};
  float l = std::min({p[0].x, p[1].x, p[2].x}), r = std::max({p[0].x, p[1].x, p[2].x});
  float t = std::min({p[0].y, p[1].y, p[2].y}), b = std::max({p[0].y, p[1].y, p[2].y});
  if (!(l < r && t < b) || !std::isfinite(l) || !std::isfinite(r) || !std::isfinite(t) || !std::isfinite(b) ||
      std::fabs(l) > 1e6f || std::fabs(r) > 1e6f || std::fabs(t) > 1e6f || std::fabs(b) > 1e6f)
    return IRect{};
  int y0 = static_cast<int>(std::ceil(t - 0.5f)), y1 = static_cast<int>(std::ceil(b - 0.5f));
  while (static_cast<float>(y0) + 0.5f < t) ++y0;
  while (y1 > y0 && !(static_cast<float>(y1 - 1) + 0.5f < b)) --y1;
  int x0 = static_cast<int>(std::ceil(l - 0.5f)), x1 = static_cast<int>(std::ceil(r - 0.5f));
  return IRect{x0, y0, x1 - x0, y1 - y0};
}

bool contains(const IRect& outer, const IRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void StageRenderer::Impl::findOccluded(const Stage& stage) {
  std::vector<Leaf> leaves;
  listLeaves(stage, view, ColorTransform{}, leaves);
  // From the top down: a leaf inside a cover drawn after it is hidden; the others add their covers.
  std::vector<IRect> covers;
  for (auto it = leaves.rbegin(); it != leaves.rend(); ++it) {
    if (it->touched.empty()) continue;
    if (std::any_of(covers.begin(), covers.end(), [&](const IRect& c) { return contains(c, it->touched); })) {
      occluded.insert(it->obj);
      continue;
    }
    // Partly hidden: the covers that hide most of it (each apart from those taken), when that is worth a
    // split of its rows.
    if (it->holes) {
      std::array<IRect, RasterBackend::kHoles> taken{};
      int n = 0;
      for (IRect& slot : taken) {
        IRect best;
        for (const IRect& c : covers) {
          IRect in = c.intersected(it->touched);
          bool apart = std::none_of(taken.begin(), taken.begin() + n,
                                    [&](const IRect& t) { return !t.intersected(in).empty(); });
          if (apart && !in.empty() && int64_t{in.w} * in.h > int64_t{best.w} * best.h) best = in;
        }
        if (int64_t{best.w} * best.h < kMinHole) break;
        slot = best, ++n;
      }
      if (n > 0) holes.emplace(it->obj, taken), holeCount += n;
    }
    for (const IRect& c : it->covers) {
      if (c.empty() || std::any_of(covers.begin(), covers.end(), [&](const IRect& o) { return contains(o, c); }))
        continue;
      covers.erase(std::remove_if(covers.begin(), covers.end(), [&](const IRect& o) { return contains(c, o); }),
                   covers.end());
      covers.push_back(c);
    }
  }
}

// The same walk as drawObject, listing instead of drawing; a masked object is one leaf that covers nothing.
void StageRenderer::Impl::listLeaves(const DisplayObject& obj, const Matrix& parent,
                                     const ColorTransform& parentCt, std::vector<Leaf>& out) {
  if (!obj.visible() || obj.alpha() <= 0 || obj.isMask()) return;
  Matrix m = parent * obj.localMatrix();
  ColorTransform ct = parentCt * localColor(obj);
  if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
  if (!obj.mask() && obj.kind() == DisplayObject::Kind::Container) {
    if (auto* c = dynamic_cast<const Container*>(&obj)) {
      for (const auto& child : c->children()) listLeaves(*child, m, ct, out);
    }
    return;
  }
  // Every pixel the leaf may reach, within the whole output (the leaves are listed once for every region
  // of the frame). A masked object is drawn inside its own bounds.
  IRect reach;
  if (obj.mask()) {
    IRect b = toIRect(m.applyBounds(obj.localBounds()));
    reach = IRect{b.x - 2, b.y - 2, b.w + 4, b.h + 4};
  } else {
    reach = leafReach(obj, m);
    if (reach.empty()) return;
  }
  Leaf leaf{&obj, reach.intersected(IRect{0, 0, backend->width(), backend->height()}), {}};
  leaf.holes = !obj.mask() && obj.kind() != DisplayObject::Kind::Text;
  if (!obj.mask() && !leaf.touched.empty()) listCovers(obj, m, ct, leaf);
  out.push_back(std::move(leaf));
}

// What the leaf overwrites with opaque pixels: its filled rectangles and its picture, when opaque and upright.
void StageRenderer::Impl::listCovers(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct,
                                     Leaf& leaf) {
  if (auto* s = dynamic_cast<const Shape*>(&obj)) {
    for (const ShapeItem& item : s->items()) {
      if (!item.filled || item.type == ShapeItem::Type::Ellipse ||
          transformColor(item.fillColor, item.fillAlpha, ct).a != 255)
        continue;
      ShapeItem box = item;
      box.type = ShapeItem::Type::Rect;
      auto pts = shapeOutline(box, 0, 1, false);
      if (pts.size() != 4) continue;
      DevPoint p[4];
      for (int i = 0; i < 4; ++i) {
        Point q = m.apply(pts[static_cast<std::size_t>(i)]);
        p[i] = DevPoint{float(q.x), float(q.y)};
      }
      IRect c = coveredPixels(p);
      if (item.type == ShapeItem::Type::RoundRect) {
        // Its straight middle bands, a pixel in from every edge (the rounded outline's points are a hair
        // off the rectangle's edges).
        if (c.empty() || m.b != 0 || m.c != 0) continue;
        double rad = outlineCurveRadius(item, 0, false) * std::max(std::fabs(m.a), std::fabs(m.d));
        int r = static_cast<int>(std::ceil(rad)) + 1;
        leaf.covers.push_back(IRect{c.x + 1, c.y + r, c.w - 2, c.h - 2 * r}.intersected(leaf.touched));
        leaf.covers.push_back(IRect{c.x + r, c.y + 1, c.w - 2 * r, c.h - 2}.intersected(leaf.touched));
        continue;
      }
      leaf.covers.push_back(c.intersected(leaf.touched));
    }
  } else if (auto* bmp = dynamic_cast<const Bitmap*>(&obj)) {
    // As drawBitmap draws it: colour mods only (no tinted copy), full alpha, an opaque texture.
    bool mods = ct.redOffset == 0 && ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0 &&
                ct.redMultiplier >= 0 && ct.redMultiplier <= 1 && ct.greenMultiplier >= 0 &&
                ct.greenMultiplier <= 1 && ct.blueMultiplier >= 0 && ct.blueMultiplier <= 1 &&
                ct.alphaMultiplier <= 1 && unit(ct.alphaMultiplier) == 255;
    if (!mods) return;
    const BitmapDataPtr& data = bmp->bitmapData();
    DevPoint p[4];
    Matrix sm = snapped(m);
    toDevice(sm, Rect{0, 0, double(data->width()), double(data->height())}, p);
    IRect c = coveredPixels(p);
    if (c.empty()) return;
    RenderTexture* tex = cache->bitmap(data, nullptr);
    if (!tex) return;
    IRect core = tex->opaqueRect();
    if (core.w == data->width() && core.h == data->height()) {
      leaf.covers.push_back(c.intersected(leaf.touched));
    } else if (!core.empty() && sm.a == 1 && sm.d == 1 && sm.b == 0 && sm.c == 0) {
      // Drawn 1:1 on whole pixels: its opaque texels land on pixels one for one.
      IRect at{core.x + static_cast<int>(sm.tx), core.y + static_cast<int>(sm.ty), core.w, core.h};
      leaf.covers.push_back(at.intersected(c).intersected(leaf.touched));
    }
  }
}

void StageRenderer::Impl::drawMasked(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct) {
  const DisplayObject& mask = *obj.mask();
  if (maskDepth >= kMaxMaskDepth) {
    if (!maskCycleLogged)
      log::error("render", "masks nest too deeply (a mask inside its own content?): skipped");
    maskCycleLogged = true;
    return;
  }
  Matrix mm = view * mask.concatenatedMatrix();
  IRect r = toIRect(m.applyBounds(obj.localBounds()))
                .intersected(toIRect(mm.applyBounds(mask.localBounds())))
                .intersected(backend->clip());
  if (r.empty()) {
    ++culled;
    return;
  }
  ++maskDepth;
  backend->pushLayer(r);
  drawContent(obj, m, ct);
  backend->pushLayer(r);
  // The mask draws its own shape, whatever its visibility, alpha or colour.
  drawContent(mask, mm, ColorTransform{});
  backend->popMask();
  --maskDepth;
}

void StageRenderer::Impl::drawContent(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct) {
  switch (obj.kind()) {
    case DisplayObject::Kind::Container:
      if (auto* c = dynamic_cast<const Container*>(&obj)) {
        for (const auto& child : c->children()) drawObject(*child, m, ct);
      }
      return;
    case DisplayObject::Kind::Bitmap:
      if (auto* b = dynamic_cast<const Bitmap*>(&obj)) drawBitmap(*b, m, ct);
      return;
    case DisplayObject::Kind::Shape:
      if (auto* s = dynamic_cast<const Shape*>(&obj)) drawShape(*s, m, ct);
      return;
    case DisplayObject::Kind::Text:
      if (auto* t = dynamic_cast<const TextField*>(&obj)) drawText(*t, m, ct);
      return;
  }
}

void StageRenderer::Impl::drawBitmap(const Bitmap& bmp, const Matrix& m0, const ColorTransform& ct) {
  const BitmapDataPtr& data = bmp.bitmapData();
  if (!data || data->width() <= 0 || data->height() <= 0) return;
  Rect local{0, 0, double(data->width()), double(data->height())};
  if (!onTarget(m0, local)) return;
  // Multipliers up to 1 are exact as colour mods; anything else is baked into a tinted copy.
  bool rgbMods = ct.redOffset == 0 && ct.greenOffset == 0 && ct.blueOffset == 0 && ct.redMultiplier >= 0 &&
                 ct.redMultiplier <= 1 && ct.greenMultiplier >= 0 && ct.greenMultiplier <= 1 &&
                 ct.blueMultiplier >= 0 && ct.blueMultiplier <= 1;
  bool alphaMod = ct.alphaOffset == 0 && ct.alphaMultiplier <= 1;
  Rgba mod;
  RenderTexture* tex;
  if (rgbMods && alphaMod) {
    mod = Rgba{unit(ct.redMultiplier), unit(ct.greenMultiplier), unit(ct.blueMultiplier),
               unit(ct.alphaMultiplier)};
    tex = cache->bitmap(data, nullptr);
  } else {
    Tint t = Tint::of(ct, !alphaMod);
    mod.a = alphaMod ? unit(ct.alphaMultiplier) : 255;
    tex = cache->bitmap(data, &t);
  }
  if (!tex || mod.a == 0) return;
  DevPoint p[4];
  toDevice(snapped(m0), local, p);
  backend->drawQuad(*tex, p, 0, 0, float(data->width()), float(data->height()), mod,
                    bmp.smoothing() && !lowQuality);
  ++drawn;
}

void StageRenderer::Impl::drawShape(const Shape& shape, const Matrix& m, const ColorTransform& ct) {
  if (shape.items().empty() || !onTarget(m, shape.contentBounds())) return;
  double scale = std::sqrt(std::fabs(m.determinant()));
  std::vector<DevPoint> outer, inner;
  auto device = [&](const std::vector<Point>& pts, std::vector<DevPoint>& out) {
    out.clear();
    for (const Point& p : pts) {
      Point q = m.apply(p);
      out.push_back(DevPoint{float(q.x), float(q.y)});
    }
  };
  // Segments a quarter turn from the radius of the curve on the output.
  auto segments = [scale](double radius) {
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(0.0, radius * scale)) * 1.5)), 2, 32);
  };
  for (const ShapeItem& item : shape.items()) {
    if (item.filled) {
      Rgba c = transformColor(item.fillColor, item.fillAlpha, ct);
      auto pts = shapeOutline(item, 0, segments(outlineCurveRadius(item, 0, false)), false);
      if (c.a > 0 && pts.size() >= 3) {
        device(pts, outer);
        backend->fillPolygon(outer.data(), nullptr, int(outer.size()), c);
      }
    }
    if (item.line) {
      Rgba c = transformColor(item.line->color, item.line->alpha, ct);
      // At least one output pixel wide, as a hairline.
      double half = std::max(item.line->thickness, scale > 0 ? 1 / scale : 1.0) / 2;
      // Both rings of the line with as many points: the count of the outer one.
      int perQuarter = segments(outlineCurveRadius(item, half, true));
      auto out = shapeOutline(item, half, perQuarter, true);
      auto in = shapeOutline(item, -half, perQuarter, true);
      if (c.a > 0 && out.size() >= 3) {
        device(out, outer);
        if (in.size() == out.size()) {
          device(in, inner);
          backend->fillPolygon(outer.data(), inner.data(), int(outer.size()), c);
        } else {
          backend->fillPolygon(outer.data(), nullptr, int(outer.size()), c);
        }
      }
    }
  }
  ++drawn;
}

void StageRenderer::Impl::drawText(const TextField& tf, const Matrix& m, const ColorTransform& ct) {
  if (tf.text().empty()) return;
  Rect box{0, 0, tf.boxWidth(), tf.boxHeight()};
  if (box.isEmpty() || !onTarget(m, box)) return;
  const TextFormat& f = tf.format();
  if (f.size <= 0) return;
  // Rasterise at the size on the output so that text stays crisp, then map back to the object's units.
  double scale = std::sqrt(std::fabs(m.determinant()));
  int px = std::clamp(static_cast<int>(std::lround(f.size * scale)), 1, 1000);
  double k = px / f.size;  // raster pixels per unit
  TextKey key{tf.text(),
              f.bold,
              px,
              f.align == TextFormat::Align::Left     ? 0
              : f.align == TextFormat::Align::Center ? 1
                                                     : 2,
              tf.multiline(),
              static_cast<int>(std::lround(tf.boxWidth() * k))};
  const TextTexture* tt;
  try {
    tt = &cache->text(key);
  } catch (const std::exception& e) {
    log::error("render", "cannot draw text \"", tf.text(), "\": ", e.what());
    return;
  }
  if (!tt->tex) return;
  Rgba c = transformColor(f.color, 1, ct);
  if (c.a == 0) return;
  // Work in layout pixels (the box starts at 0); the image is clipped to the box.
  Rect image{double(tt->left), 0, double(tt->width), double(tt->height)};
  Rect shown = image.intersected(Rect{0, 0, tf.boxWidth() * k, tf.boxHeight() * k});
  if (shown.isEmpty()) return;
  Matrix toDev = m * Matrix{1 / k, 0, 0, 1 / k, 0, 0};
  // Upright text within a few percent of its raster size is drawn 1:1 on whole pixels, so it stays sharp.
  if (std::fabs(toDev.b) < 1e-9 && std::fabs(toDev.c) < 1e-9 && std::fabs(toDev.a - 1) < 0.05 &&
      std::fabs(toDev.d - 1) < 0.05) {
    toDev = Matrix{1, 0, 0, 1, std::round(toDev.tx), std::round(toDev.ty)};
  }
  DevPoint p[4];
  toDevice(toDev, shown, p);
  float sx = float(shown.x - image.x), sy = float(shown.y - image.y);
  backend->drawQuad(*tt->tex, p, sx, sy, float(shown.width), float(shown.height), c, true);
  ++drawn;
}

void StageRenderer::present() {
  impl_->backend->present();
}

bool StageRenderer::savePng(const std::string& path) const {
  // The rasteriser's frame is encoded where it lies; other targets are read back first.
  std::vector<uint32_t> readBack;
  const uint32_t* px;
  if (auto* r = dynamic_cast<const RasterBackend*>(impl_->backend.get())) {
    px = r->frame().data();
  } else {
    readBack = pixels();
    px = readBack.data();
  }
  // 0xAARRGGBB words are B, G, R, A bytes in memory on the little-endian machines we build for.
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width());
  image.height = static_cast<png_uint_32>(height());
  image.format = PNG_FORMAT_BGRA;
  image.flags = PNG_IMAGE_FLAG_FAST;  // screenshots: speed over size
  if (!png_image_write_to_file(&image, path.c_str(), 0, px, 0, nullptr)) {
    log::error("render", "cannot save ", path, ": ", image.message);
    return false;
  }
  return true;
}

std::vector<uint32_t> StageRenderer::pixels() const {
  return impl_->backend->readPixels();
}

uint32_t StageRenderer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  if (auto* r = dynamic_cast<const RasterBackend*>(impl_->backend.get())) {
    return r->frame()[static_cast<std::size_t>(y) * r->width() + x];
  }
  return pixels()[static_cast<std::size_t>(y) * width() + x];
}

int StageRenderer::width() const {
  return impl_->backend->width();
}
int StageRenderer::height() const {
  return impl_->backend->height();
}
void StageRenderer::resize(int width, int height) {
  impl_->backend->resize(width, height);
}
Matrix StageRenderer::viewMatrix() const {
  return impl_->view;
}

RenderStats StageRenderer::stats() const {
  RenderStats s;
  s.bitmapTextures = impl_->cache->bitmapTextures();
  s.textTextures = impl_->cache->textTextures();
  s.uploads = impl_->cache->uploads();
  s.drawn = impl_->drawn;
  s.culled = impl_->culled;
  s.occluded = impl_->occludedCount;
  s.trimmed = impl_->holeCount;
  return s;
}

}  // namespace platform
