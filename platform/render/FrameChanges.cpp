/*
 * Lists what the stage draws now and compares it with the list kept from the previous call to find
 * the output rectangles to draw again. update() walks the tree into leaves_, matches those entries
 * to last_ by object, collects the bounds of what differs, and swaps the two lists so that the
 * next call compares against this one. The rectangles are then clipped to the output and merged.
 * An empty result means that no difference was found inside the output.
 */
#include "platform/render/FrameChanges.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/render/LeafReach.h"

namespace platform {
namespace {

// The same nesting limit as the renderer's.
constexpr int kMaxMaskDepth = 4;
// Past this share of the output, the whole output is drawn.
constexpr double kWholeShare = 0.6;

// The output pixels a rectangle touches.
IRect outerPixels(const Rect& r) {
  // Rounds outwards, so a partly covered pixel counts: x from 1.2 to 3.5 gives l = 1, rr = 4 and a
  // width of 3.
  int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
  int rr = static_cast<int>(std::ceil(r.right())), b = static_cast<int>(std::ceil(r.bottom()));
  return IRect{l, t, rr - l, b - t};
}

// An empty side is left out, or its origin would stretch the result; update() relies on this when
// it starts from an empty rectangle.
IRect united(const IRect& a, const IRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  int r = std::max(a.x + a.w, b.x + b.w), bb = std::max(a.y + a.h, b.y + b.h);
  return IRect{l, t, r - l, bb - t};
}

int64_t area(const IRect& r) {
  return r.empty() ? 0 : int64_t{r.w} * r.h;
}

// Exact comparison with no tolerance: the smallest move counts as a change.
bool sameMatrix(const Matrix& a, const Matrix& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// The object's alpha scales the offset as well as the multiplier: alpha 0.5 turns an offset of 40
// into 20.
ColorTransform localColor(const DisplayObject& obj) {
  ColorTransform ct = obj.colorTransform();
  ct.alphaMultiplier *= obj.alpha();
  ct.alphaOffset *= obj.alpha();
  return ct;
}

// Merges rectangles that overlap, then the pair that grows least, until at most `max` are left.
std::vector<IRect> merged(std::vector<IRect> rects, std::size_t max) {
  // The scan restarts after each merge, because the grown rectangle may reach one already passed.
  // It ends with no two overlapping, so the areas summed in update() count no pixel twice.
  bool again = true;
  while (again) {
    again = false;
    for (std::size_t i = 0; i < rects.size() && !again; ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        if (!rects[i].intersected(rects[j]).empty()) {
          rects[i] = united(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          again = true;
          break;
        }
      }
    }
  }
  // Growth is the area a union adds beyond its two parts: two 10 x 10 squares side by side with a
  // gap of 10 cost 300 - 200 = 100. `max` must be at least 1, as a merge needs two rectangles.
  while (rects.size() > max) {
    std::size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        int64_t growth = area(united(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
        if (growth < best) best = growth, bi = i, bj = j;
      }
    }
    rects[bi] = united(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    // A merged pair may now overlap a third.
    rects = merged(std::move(rects), rects.size());
  }
  return rects;
}

}  // namespace

std::vector<IRect> FrameChanges::update(const Stage& stage, const Matrix& view, int w, int h) {
  const IRect output{0, 0, w, h};
  leaves_.clear();
  // Must be set before the walk, which places masks through view_.
  view_ = view;
  walk(stage, view, ColorTransform{}, output, 0);
  // Tested after the walk, so even a whole redraw leaves a full list for the next call to compare
  // with.
  bool whole = !valid_ || w != w_ || h != h_ || !sameMatrix(view, lastView_) || stage.color() != color_ ||
               stage.quality() != quality_;
  std::vector<IRect> rects;
  if (!whole) {
    // Leaves by object; an object listed twice makes the comparison meaningless.
    std::unordered_map<const DisplayObject*, std::size_t> before;
    before.reserve(last_.size());
    for (std::size_t i = 0; i < last_.size() && !whole; ++i) whole = !before.emplace(last_[i].obj, i).second;
    std::vector<bool> kept(last_.size(), false);
    std::size_t latest = 0;  // the largest earlier position met so far
    bool any = false;
    for (std::size_t j = 0; j < leaves_.size() && !whole; ++j) {
      const Leaf& now = leaves_[j];
      auto found = before.find(now.obj);
      if (found == before.end()) {
        rects.push_back(now.bounds);
        continue;
      }
      std::size_t i = found->second;
      // The same object met twice in this list, as a mask shared by two objects would be, has no
      // single earlier entry to match.
      if (kept[i]) {
        whole = true;
        break;
      }
      kept[i] = true;
      const Leaf& was = last_[i];
      // Drawn before one that used to come after it: what they share is painted in another order.
      bool reordered = any && i < latest;
      if (reordered || was.mark != now.mark || was.content != now.content || was.version != now.version ||
          !sameMatrix(was.m, now.m) || !(was.ct == now.ct) || was.bounds.x != now.bounds.x ||
          was.bounds.y != now.bounds.y || was.bounds.w != now.bounds.w || was.bounds.h != now.bounds.h) {
        // The old place needs repainting with what lies behind it, the new one with the leaf
        // itself.
        rects.push_back(was.bounds);
        rects.push_back(now.bounds);
      }
      // With A B C before and C A B now, C sets this to 2, so A (0) and B (1) count as reordered.
      // C itself adds nothing: what it shares with them lies in their bounds.
      latest = any ? std::max(latest, i) : i;
      any = true;
    }
    for (std::size_t i = 0; i < last_.size() && !whole; ++i) {
      if (!kept[i]) rects.push_back(last_[i].bounds);
    }
  }
  valid_ = true;
  w_ = w, h_ = h;
  lastView_ = view;
  color_ = stage.color();
  quality_ = stage.quality();
  // Pointers in last_ are only compared, never followed, since their objects may be gone by the
  // next call.
  std::swap(last_, leaves_);
  if (whole) return {output};
  std::vector<IRect> inside;
  for (const IRect& r : rects) {
    IRect c = r.intersected(output);
    if (!c.empty()) inside.push_back(c);
  }
  // merged() compares pairs over and over, so a long list is first reduced to its bounding
  // rectangle.
  if (inside.size() > 64) {
    IRect all;
    for (const IRect& r : inside) all = united(all, r);
    inside = {all};
  }
  inside = merged(std::move(inside), kMaxRects);
  int64_t total = 0;
  for (const IRect& r : inside) total += area(r);
  if (static_cast<double>(total) > kWholeShare * static_cast<double>(area(output))) return {output};
  return inside;
}

// The same walk as the renderer's: what is invisible, transparent or a mask is not drawn.
void FrameChanges::walk(const DisplayObject& obj, const Matrix& parent, const ColorTransform& parentCt,
                        const IRect& clip, int maskDepth) {
  if (!obj.visible() || obj.alpha() <= 0 || obj.isMask()) return;
  Matrix m = parent * obj.localMatrix();
  ColorTransform ct = parentCt * localColor(obj);
  if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
  if (!obj.mask()) {
    walkContent(obj, m, ct, clip, maskDepth);
    return;
  }
  // Content masked deeper than the limit is left out of the list altogether.
  if (maskDepth >= kMaxMaskDepth) return;
  const DisplayObject& mask = *obj.mask();
  Matrix mm = view_ * mask.concatenatedMatrix();
  IRect r = outerPixels(m.applyBounds(obj.localBounds()))
                .intersected(outerPixels(mm.applyBounds(mask.localBounds())))
                .intersected(clip);
  if (r.empty()) return;
  walkContent(obj, m, ct, r, maskDepth + 1);
  // Calls walkContent directly, because walk() skips anything that is a mask. Listing the mask
  // makes a change to it mark the pixels it affects.
  walkContent(mask, mm, ColorTransform{}, r, maskDepth + 1);
}

void FrameChanges::walkContent(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct,
                               const IRect& clip, int maskDepth) {
  if (obj.kind() == DisplayObject::Kind::Container) {
    if (auto* c = dynamic_cast<const Container*>(&obj)) {
      for (const auto& child : c->children()) walk(*child, m, ct, clip, maskDepth);
    }
    return;
  }
  leaf(obj, m, ct, clip);
}

void FrameChanges::leaf(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct, const IRect& clip) {
  Leaf l{&obj, obj.changeMark(), nullptr, 0, m, ct, {}};
  if (auto* b = dynamic_cast<const Bitmap*>(&obj); b && b->bitmapData()) {
    l.content = b->bitmapData().get();
    l.version = b->bitmapData()->version();
  }
  l.bounds = leafReach(obj, m).intersected(clip);
  // A leaf clipped away is not listed; when it comes into view it counts as new.
  if (l.bounds.empty()) return;
  leaves_.push_back(l);
}

}  // namespace platform
