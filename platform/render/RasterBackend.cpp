#include "platform/render/RasterBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

IRect IRect::intersected(const IRect& o) const {
  int l = std::max(x, o.x), t = std::max(y, o.y);
  int r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
  if (r <= l || b <= t) return IRect{};
  return IRect{l, t, r - l, b - t};
}

namespace {

// Multiplies all four channels of a packed pixel by f / 256 (f in 0..256).
inline uint32_t scale4(uint32_t c, uint32_t f) {
  uint32_t rb = ((c & 0x00FF00FFu) * f >> 8) & 0x00FF00FFu;
  uint32_t ag = (((c >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}

// Premultiplied source over premultiplied destination.
inline uint32_t over(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  return s + scale4(d, 256 - a);
}

#if !defined(__SSE2__)
// a + (b - a) * f / 256 on all channels.
inline uint32_t lerp4(uint32_t a, uint32_t b, uint32_t f) {
  uint32_t g = 256 - f;
  uint32_t rb = (((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
  uint32_t ag = (((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}
#endif

#if defined(__SSE2__)
// Four premultiplied pixels over four: the same results as `over` above.
inline __m128i over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  __m128i ia = _mm_sub_epi32(_mm_set1_epi32(256), _mm_srli_epi32(s, 24));
  ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
  __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(ia, ia)), 8);
  __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(ia, ia)), 8);
  return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}

// Four pixels at once: dst = src * fa / 256 over dst (fa 256 leaves src as it is); the same results as
// scale4 and over above.
void overRow4(const uint32_t* src, uint32_t* dst, int n, uint32_t fa) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i f = _mm_set1_epi16(static_cast<short>(fa));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if (fa != 256) {
      __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), f), 8);
      __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), f), 8);
      s = _mm_packus_epi16(lo, hi);
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), over4(s, d));
  }
  for (; i < n; ++i) dst[i] = over(fa == 256 ? src[i] : scale4(src[i], fa), dst[i]);
}
#endif

// One premultiplied colour over a row of n pixels, with the bitmaps' row blend where there is SSE2.
void overSolidRow(uint32_t s, uint32_t* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i s4 = _mm_set1_epi32(static_cast<int>(s));
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), over4(s4, d));
  }
#endif
  for (; i < n; ++i) dst[i] = over(s, dst[i]);
}

// Sets n pixels to one value, sixteen bytes a store where there is SSE2.
void fillPixels(uint32_t* d, std::ptrdiff_t n, uint32_t v) {
  std::ptrdiff_t i = 0;
#if defined(__SSE2__)
  const __m128i v4 = _mm_set1_epi32(static_cast<int>(v));
  for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), v4);
#endif
  for (; i < n; ++i) d[i] = v;
}

inline uint32_t premultiply(uint32_t c) {
  uint32_t a = c >> 24;
  if (a == 255) return c;
  if (a == 0) return 0;
  auto m = [a](uint32_t v) {
    uint32_t t = v * a + 128;
    return (t + (t >> 8)) >> 8;
  };
  return (a << 24) | (m((c >> 16) & 255) << 16) | (m((c >> 8) & 255) << 8) | m(c & 255);
}

// Texels of one row: [lo, hi) holds every texel that is not fully transparent (lo == hi: none), and
// [olo, ohi) inside it the longest run of fully opaque ones (olo == ohi: none).
struct RowSpan {
  int lo = 0, olo = 0, ohi = 0, hi = 0;
};

class RasterTexture : public RenderTexture {
 public:
  RasterTexture(int w, int h, const uint32_t* argb, bool shared, bool opaque)
      : w_(w), h_(h), rows_(static_cast<std::size_t>(h)) {
    load(argb, shared, opaque);
  }
  int width() const override { return w_; }
  int height() const override { return h_; }
  void update(const uint32_t* argb) override { load(argb, false, false); }
  void updateShared(const uint32_t* argb, bool opaque) override { load(argb, true, opaque); }
  // Premultiplied texels (for an opaque texture they are the straight ones).
  const uint32_t* px() const { return px_; }
  bool opaque() const { return opaque_; }
  IRect opaqueRect() const override { return core_; }
  // What each texel read is ORed with: 0xFF000000 where the texels' alpha bytes are not kept.
  uint32_t alphaOr() const { return alphaOr_; }
  const RowSpan& row(int y) const { return rows_[static_cast<std::size_t>(y)]; }

 private:
  void load(const uint32_t* argb, bool shared, bool opaque) {
    opaque_ = true;
    alphaOr_ = 0;
    if (opaque) {
      // Known opaque: no scan and, shared, no copy; the alpha bytes are set as the texels are read.
      std::fill(rows_.begin(), rows_.end(), RowSpan{0, 0, w_, w_});
      core_ = IRect{0, 0, w_, h_};
      own_ = {};
      if (shared) {
        px_ = argb;
        alphaOr_ = 0xFF000000u;
        return;
      }
      own_.assign(argb, argb + static_cast<std::size_t>(w_) * h_);
      for (uint32_t& c : own_) c |= 0xFF000000u;
      px_ = own_.data();
      return;
    }
    for (int y = 0; y < h_; ++y) {
      const uint32_t* in = argb + static_cast<std::ptrdiff_t>(y) * w_;
      RowSpan r;
      int lo = w_, hi = 0, run = 0, best = 0, bestEnd = 0;
      for (int x = 0; x < w_; ++x) {
        uint32_t a = in[x] >> 24;
        if (a != 0) lo = std::min(lo, x), hi = x + 1;
        run = a == 255 ? run + 1 : 0;
        if (run > best) best = run, bestEnd = x + 1;
      }
      if (hi > lo) r = RowSpan{lo, bestEnd - best, bestEnd, hi};
      opaque_ = opaque_ && best == w_;
      rows_[static_cast<std::size_t>(y)] = r;
    }
    findCore();
    if (opaque_ && shared) {
      // Opaque texels are their own premultiplied form: draw from the caller's pixels.
      own_ = {};
      px_ = argb;
      return;
    }
    own_.resize(static_cast<std::size_t>(w_) * h_);
    for (std::size_t i = 0; i < own_.size(); ++i) own_[i] = premultiply(argb[i]);
    px_ = own_.data();
  }

  // The opaque rectangle: the opaque run of the middle row, over every row around it whose opaque run
  // holds it (all of the texture when it is opaque).
  void findCore() {
    core_ = IRect{};
    if (w_ <= 0 || h_ <= 0) return;
    if (opaque_) {
      core_ = IRect{0, 0, w_, h_};
      return;
    }
    const RowSpan& mid = rows_[static_cast<std::size_t>(h_ / 2)];
    int x0 = mid.olo, x1 = mid.ohi;
    if (x1 <= x0) return;
    auto holds = [&](int y) {
      const RowSpan& r = rows_[static_cast<std::size_t>(y)];
      return r.olo <= x0 && r.ohi >= x1;
    };
    int top = h_ / 2, bottom = h_ / 2 + 1;
    while (top > 0 && holds(top - 1)) --top;
    while (bottom < h_ && holds(bottom)) ++bottom;
    core_ = IRect{x0, top, x1 - x0, bottom - top};
  }

  int w_, h_;
  IRect core_;
  std::vector<RowSpan> rows_;
  std::vector<uint32_t> own_;
  const uint32_t* px_ = nullptr;
  bool opaque_ = true;
  uint32_t alphaOr_ = 0;
};

// The span of pixel centres [x0, x1) of row `y` inside the convex polygon; false when the row misses it.
bool convexSpan(const DevPoint* p, int n, int y, int& x0, int& x1) {
  float yc = static_cast<float>(y) + 0.5f;
  float lo = 1e30f, hi = -1e30f;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const DevPoint& a = p[i];
    const DevPoint& b = p[(i + 1) % n];
    // Both edge directions give the same x for a shared edge: order the ends by y.
    const DevPoint& t = a.y < b.y ? a : b;
    const DevPoint& u = a.y < b.y ? b : a;
    if (!(yc >= t.y && yc < u.y)) continue;
    float x = t.x + (yc - t.y) * (u.x - t.x) / (u.y - t.y);
    lo = std::min(lo, x), hi = std::max(hi, x);
    any = true;
  }
  if (!any) return false;
  x0 = static_cast<int>(std::ceil(lo - 0.5f));
  x1 = static_cast<int>(std::ceil(hi - 0.5f));
  return x1 > x0;
}

// Spans of a convex polygon row by row, downwards: the same spans as convexSpan, from the edges that cross
// the row (two for a convex polygon) instead of every edge. Rows are asked in increasing order.
class EdgeWalker {
 public:
  EdgeWalker(const DevPoint* p, int n) {
    edges_.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const DevPoint& a = p[i];
      const DevPoint& b = p[(i + 1) % n];
      // Ordered by y as in convexSpan; an edge no row centre can lie on (level, or not a number) is left out.
      const DevPoint& t = a.y < b.y ? a : b;
      const DevPoint& u = a.y < b.y ? b : a;
      if (t.y < u.y) edges_.push_back(Edge{t, u});
    }
    std::sort(edges_.begin(), edges_.end(), [](const Edge& l, const Edge& r) { return l.t.y < r.t.y; });
  }

  bool span(int y, int& x0, int& x1) {
    float yc = static_cast<float>(y) + 0.5f;
    while (next_ < edges_.size() && edges_[next_].t.y <= yc) active_.push_back(edges_[next_++]);
    float lo = 1e30f, hi = -1e30f;
    bool any = false;
    for (std::size_t i = 0; i < active_.size();) {
      const Edge& e = active_[i];
      if (!(yc < e.u.y)) {
        active_[i] = active_.back();
        active_.pop_back();
        continue;
      }
      float x = e.t.x + (yc - e.t.y) * (e.u.x - e.t.x) / (e.u.y - e.t.y);
      lo = std::min(lo, x), hi = std::max(hi, x);
      any = true;
      ++i;
    }
    if (!any) return false;
    x0 = static_cast<int>(std::ceil(lo - 0.5f));
    x1 = static_cast<int>(std::ceil(hi - 0.5f));
    return x1 > x0;
  }

 private:
  struct Edge {
    DevPoint t, u;  // upper and lower end
  };
  std::vector<Edge> edges_;
  std::vector<Edge> active_;
  std::size_t next_ = 0;
};

void rowRange(const DevPoint* p, int n, const IRect& clip, int& y0, int& y1) {
  float mn = p[0].y, mx = p[0].y;
  for (int i = 1; i < n; ++i) mn = std::min(mn, p[i].y), mx = std::max(mx, p[i].y);
  y0 = std::max(clip.y, static_cast<int>(std::ceil(mn - 0.5f)));
  y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(mx - 0.5f)));
}

// How a texel is changed before blending.
enum class Mod { None, Alpha, Full };

struct QuadSetup {
  const uint32_t* tex;
  int texW;
  int lox, hix, loy, hiy;  // texel clamp
  double u0, v0;           // texel coordinates at output (0, 0) (pixel corner space)
  double dudx, dvdx, dudy, dvdy;
  uint32_t fa;          // alpha factor 0..256
  uint32_t fr, fg, fb;  // colour factors 0..256 (already times alpha)
  uint32_t alphaOr = 0;  // ORed into every texel read (textures that keep no alpha)
};

// Narrows [a, b) to the steps i in [0, n) with L <= f + i * d < H.
void stepsWithin(int64_t f, int64_t d, int64_t L, int64_t H, int n, int& a, int& b) {
  if (d < 0) return stepsWithin(-f, -d, 1 - H, 1 - L, n, a, b);
  int64_t ia = 0, ib = n;
  if (d == 0) {
    if (f < L || f >= H) ib = 0;
  } else {
    auto ceilDiv = [](int64_t x, int64_t y) { return x >= 0 ? (x + y - 1) / y : -((-x) / y); };
    ia = ceilDiv(L - f, d), ib = ceilDiv(H - f, d);
  }
  a = static_cast<int>(std::clamp<int64_t>(std::max<int64_t>(a, ia), 0, n));
  b = static_cast<int>(std::clamp<int64_t>(std::min<int64_t>(b, ib), 0, n));
}

// The steps for which the texel index (f + i * d) >> 16 lies in [lo, hi].
void insideSteps(int64_t f, int64_t d, int lo, int hi, int n, int& a, int& b) {
  stepsWithin(f, d, int64_t{lo} << 16, (int64_t{hi} + 1) << 16, n, a, b);
}

template <bool Smooth, bool Clamp>
inline uint32_t sample(const QuadSetup& q, int64_t fu, int64_t fv) {
  auto cu = [&](int v) { return Clamp ? std::clamp(v, q.lox, q.hix) : v; };
  auto cv = [&](int v) { return Clamp ? std::clamp(v, q.loy, q.hiy) : v; };
  int iu = static_cast<int>(fu >> 16), iv = static_cast<int>(fv >> 16);
  if constexpr (Smooth) {
    uint32_t wx = static_cast<uint32_t>((fu >> 8) & 255), wy = static_cast<uint32_t>((fv >> 8) & 255);
    int u0 = cu(iu), u1 = cu(iu + 1);
    const uint32_t* r0 = q.tex + static_cast<std::ptrdiff_t>(cv(iv)) * q.texW;
    const uint32_t* r1 = q.tex + static_cast<std::ptrdiff_t>(cv(iv + 1)) * q.texW;
#if defined(__SSE2__)
    // Both rows at once, then between them: the same arithmetic as lerp4.
    const __m128i zero = _mm_setzero_si128();
    __m128i a = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[u0])),
                                                     _mm_cvtsi32_si128(static_cast<int>(r1[u0]))),
                                  zero);
    __m128i b = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[u1])),
                                                     _mm_cvtsi32_si128(static_cast<int>(r1[u1]))),
                                  zero);
    __m128i h = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, _mm_set1_epi16(static_cast<short>(256 - wx))),
                                             _mm_mullo_epi16(b, _mm_set1_epi16(static_cast<short>(wx)))),
                               8);
    __m128i v = _mm_add_epi16(_mm_mullo_epi16(h, _mm_set1_epi16(static_cast<short>(256 - wy))),
                              _mm_srli_si128(_mm_mullo_epi16(h, _mm_set1_epi16(static_cast<short>(wy))), 8));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(v, 8), zero))) | q.alphaOr;
#else
    uint32_t top = lerp4(r0[u0], r0[u1], wx);
    uint32_t bot = lerp4(r1[u0], r1[u1], wx);
    return lerp4(top, bot, wy) | q.alphaOr;
#endif
  } else {
    return q.tex[static_cast<std::ptrdiff_t>(cv(iv)) * q.texW + cu(iu)] | q.alphaOr;
  }
}

template <Mod M, bool Opaque>
inline void put(const QuadSetup& q, uint32_t s, uint32_t& d) {
  if constexpr (M == Mod::Alpha) {
    s = scale4(s, q.fa);
  } else if constexpr (M == Mod::Full) {
    uint32_t a = ((s >> 24) * q.fa) >> 8;
    uint32_t r = std::min(a, (((s >> 16) & 255) * q.fr) >> 8);
    uint32_t g = std::min(a, (((s >> 8) & 255) * q.fg) >> 8);
    uint32_t b = std::min(a, ((s & 255) * q.fb) >> 8);
    s = (a << 24) | (r << 16) | (g << 8) | b;
  }
  if constexpr (Opaque) {
    d = s;
  } else {
    d = over(s, d);
  }
}

// Texel coordinates step along the row from `from` (the row's start in a whole frame), so that a row
// drawn from a later x0 gets the same texels.
template <bool Smooth, Mod M, bool Opaque>
void quadRow(const QuadSetup& q, uint32_t* dst /* at x0 */, int y, int from, int x0, int x1) {
  double xc = from + 0.5, yc = y + 0.5;
  double u = q.u0 + q.dudx * xc + q.dudy * yc;
  double v = q.v0 + q.dvdx * xc + q.dvdy * yc;
  if (Smooth) u -= 0.5, v -= 0.5;
  // 16.16 fixed point stepping along the row.
  const int64_t du = static_cast<int64_t>(std::llround(q.dudx * 65536.0));
  const int64_t dv = static_cast<int64_t>(std::llround(q.dvdx * 65536.0));
  const int64_t fu = static_cast<int64_t>(std::floor(u * 65536.0)) + int64_t{x0 - from} * du;
  const int64_t fv = static_cast<int64_t>(std::floor(v * 65536.0)) + int64_t{x0 - from} * dv;
  const int n = x1 - x0;
  // The middle of the row samples inside the texture without clamping.
  int a = 0, b = n;
  insideSteps(fu, du, q.lox, Smooth ? q.hix - 1 : q.hix, n, a, b);
  insideSteps(fv, dv, q.loy, Smooth ? q.hiy - 1 : q.hiy, n, a, b);
  if (b < a) b = a;
  uint32_t* d = dst;
  for (int i = 0; i < a; ++i) put<M, Opaque>(q, sample<Smooth, true>(q, fu + i * du, fv + i * dv), d[i]);
  int64_t su = fu + a * du, sv = fv + a * dv;
  for (int i = a; i < b; ++i, su += du, sv += dv) put<M, Opaque>(q, sample<Smooth, false>(q, su, sv), d[i]);
  for (int i = b; i < n; ++i) put<M, Opaque>(q, sample<Smooth, true>(q, fu + i * du, fv + i * dv), d[i]);
}

using RowFn = void (*)(const QuadSetup&, uint32_t*, int, int, int, int);

template <bool Smooth>
RowFn pickRow(Mod m, bool opaque) {
  switch (m) {
    case Mod::None:
      return opaque ? quadRow<Smooth, Mod::None, true> : quadRow<Smooth, Mod::None, false>;
    case Mod::Alpha:
      return quadRow<Smooth, Mod::Alpha, false>;
    case Mod::Full:
      return opaque ? quadRow<Smooth, Mod::Full, true> : quadRow<Smooth, Mod::Full, false>;
  }
  return nullptr;
}

inline uint32_t factor(uint8_t v) {
  return v + (v >> 7);
}  // 0..255 -> 0..256

// One row of texels copied 1:1 (no resampling): the common case of unscaled, unrotated bitmaps and text.
template <Mod M, bool Opaque>
void blitRow(const QuadSetup& q, const uint32_t* src, uint32_t* dst, int n) {
  if constexpr (Opaque && M == Mod::None) {
    if (q.alphaOr == 0) {
      std::memcpy(dst, src, static_cast<std::size_t>(n) * 4);
    } else {
      for (int i = 0; i < n; ++i) dst[i] = src[i] | q.alphaOr;
    }
#if defined(__SSE2__)
  } else if constexpr (!Opaque && M != Mod::Full) {
    overRow4(src, dst, n, M == Mod::Alpha ? q.fa : 256);
#endif
  } else {
    for (int i = 0; i < n; ++i) {
      uint32_t s = src[i] | q.alphaOr;
      if constexpr (M == Mod::Alpha) {
        s = scale4(s, q.fa);
      } else if constexpr (M == Mod::Full) {
        uint32_t a = ((s >> 24) * q.fa) >> 8;
        uint32_t r = std::min(a, (((s >> 16) & 255) * q.fr) >> 8);
        uint32_t g = std::min(a, (((s >> 8) & 255) * q.fg) >> 8);
        uint32_t b = std::min(a, ((s & 255) * q.fb) >> 8);
        s = (a << 24) | (r << 16) | (g << 8) | b;
      }
      if constexpr (Opaque) {
        dst[i] = s;
      } else {
        dst[i] = over(s, dst[i]);
      }
    }
  }
}

using BlitFn = void (*)(const QuadSetup&, const uint32_t*, uint32_t*, int);

BlitFn pickBlit(Mod m, bool opaque) {
  switch (m) {
    case Mod::None:
      return opaque ? blitRow<Mod::None, true> : blitRow<Mod::None, false>;
    case Mod::Alpha:
      return blitRow<Mod::Alpha, false>;
    case Mod::Full:
      return opaque ? blitRow<Mod::Full, true> : blitRow<Mod::Full, false>;
  }
  return nullptr;
}

bool whole(double v) {
  return std::fabs(v - std::round(v)) < 1e-6;
}

}  // namespace

RasterBackend::RasterBackend(int width, int height) {
  resize(width, height);
}

void RasterBackend::resize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  region_ = IRect{0, 0, width_, height_};
  frame_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
}

std::unique_ptr<RenderTexture> RasterBackend::createTexture(int width, int height, const uint32_t* argb) {
  return std::make_unique<RasterTexture>(width, height, argb, false, false);
}

std::unique_ptr<RenderTexture> RasterBackend::createSharedTexture(int width, int height, const uint32_t* argb,
                                                                  bool opaque) {
  return std::make_unique<RasterTexture>(width, height, argb, true, opaque);
}

void RasterBackend::begin(uint32_t rgb) {
  beginRegion(rgb, IRect{0, 0, width_, height_});
}

void RasterBackend::beginRegion(uint32_t rgb, const IRect& region) {
  layers_.clear();
  holes_ = {};
  region_ = region.intersected(IRect{0, 0, width_, height_});
  clearColor_ = 0xFF000000u | (rgb & 0xFFFFFFu);
  clearPending_ = true;
}

bool RasterBackend::partial() const {
  return region_.x != 0 || region_.y != 0 || region_.w != width_ || region_.h != height_;
}

void RasterBackend::ensureCleared() {
  if (!clearPending_) return;
  clearPending_ = false;
  if (region_.empty()) return;
  if (!partial()) {
    fillPixels(frame_.data(), static_cast<std::ptrdiff_t>(frame_.size()), clearColor_);
    return;
  }
  for (int y = region_.y; y < region_.y + region_.h; ++y) {
    fillPixels(frame_.data() + static_cast<std::ptrdiff_t>(y) * width_ + region_.x, region_.w, clearColor_);
  }
}

template <class Draw>
void RasterBackend::aroundHole(int y, int a, int b, const Draw& draw) const {
  if (b <= a) return;
  // The holes' runs on this row, left to right.
  std::array<std::pair<int, int>, kHoles> cut;
  int n = 0;
  if (layers_.empty()) {
    for (const IRect& h : holes_) {
      if (!h.empty() && y >= h.y && y < h.y + h.h && b > h.x && a < h.x + h.w) cut[n++] = {h.x, h.x + h.w};
    }
  }
  static_assert(kHoles == 2, "the runs are put in order by one swap");
  if (n == 2 && cut[1].first < cut[0].first) std::swap(cut[0], cut[1]);
  for (int i = 0; i < n && a < b; ++i) {
    if (cut[i].first > a) draw(a, std::min(cut[i].first, b));
    a = std::max(a, cut[i].second);
  }
  if (a < b) draw(a, b);
}

bool RasterBackend::clearAround(int y0, int y1) {
  if (!clearPending_ || !layers_.empty() || y1 <= y0 || partial()) {
    ensureCleared();
    return false;
  }
  clearPending_ = false;
  uint32_t* f = frame_.data();
  fillPixels(f, static_cast<std::ptrdiff_t>(y0) * width_, clearColor_);
  fillPixels(f + static_cast<std::ptrdiff_t>(y1) * width_, static_cast<std::ptrdiff_t>(height_ - y1) * width_,
             clearColor_);
  return true;
}

void RasterBackend::clearRow(int y, int from, int to) {
  uint32_t* row = frame_.data() + static_cast<std::ptrdiff_t>(y) * width_;
  if (to <= from) from = to = width_;
  // The hole needs no clear either: a later draw covers it.
  auto clear = [&](int a, int b) { fillPixels(row + a, b - a, clearColor_); };
  aroundHole(y, 0, from, clear);
  aroundHole(y, to, width_, clear);
}

RasterBackend::Target RasterBackend::target() {
  if (layers_.empty()) {
    return Target{frame_.data() + static_cast<std::ptrdiff_t>(region_.y) * width_ + region_.x, width_, region_};
  }
  Layer& l = layers_.back();
  return Target{l.px.data(), l.rect.w, l.rect};
}

IRect RasterBackend::clip() const {
  return layers_.empty() ? region_ : layers_.back().rect;
}

IRect RasterBackend::wholeClip() const {
  return layers_.empty() ? IRect{0, 0, width_, height_} : layers_.back().whole;
}

void RasterBackend::drawQuad(RenderTexture& texture, const DevPoint p[4], float sx, float sy, float sw,
                             float sh, Rgba mod, bool smooth) {
  auto& tex = static_cast<RasterTexture&>(texture);
  if (sw <= 0 || sh <= 0 || mod.a == 0 || tex.width() == 0 || tex.height() == 0) return;
  // Output = p0 + e1 * (u - sx) + e2 * (v - sy).
  double e1x = (p[1].x - p[0].x) / sw, e1y = (p[1].y - p[0].y) / sw;
  double e2x = (p[3].x - p[0].x) / sh, e2y = (p[3].y - p[0].y) / sh;
  double det = e1x * e2y - e2x * e1y;
  if (std::fabs(det) < 1e-12) return;
  QuadSetup q;
  q.tex = tex.px();
  q.texW = tex.width();
  q.lox = std::clamp(static_cast<int>(std::floor(sx)), 0, tex.width() - 1);
  q.hix = std::clamp(static_cast<int>(std::ceil(sx + sw)) - 1, q.lox, tex.width() - 1);
  q.loy = std::clamp(static_cast<int>(std::floor(sy)), 0, tex.height() - 1);
  q.hiy = std::clamp(static_cast<int>(std::ceil(sy + sh)) - 1, q.loy, tex.height() - 1);
  q.dudx = e2y / det, q.dudy = -e2x / det;
  q.dvdx = -e1y / det, q.dvdy = e1x / det;
  q.u0 = sx - (q.dudx * p[0].x + q.dudy * p[0].y);
  q.v0 = sy - (q.dvdx * p[0].x + q.dvdy * p[0].y);
  q.fa = factor(mod.a);
  q.alphaOr = tex.alphaOr();
  Mod m = Mod::None;
  if (mod.r != 255 || mod.g != 255 || mod.b != 255) {
    m = Mod::Full;
    q.fr = factor(mod.r) * q.fa >> 8, q.fg = factor(mod.g) * q.fa >> 8, q.fb = factor(mod.b) * q.fa >> 8;
  } else if (mod.a != 255) {
    m = Mod::Alpha;
  }
  bool opaque = tex.opaque() && mod.a == 255;
  Target t = target();
  int y0, y1;
  rowRange(p, 4, t.rect, y0, y1);

  // Texels that land 1:1 on whole pixels are copied without resampling (smoothing changes nothing there).
  // (The row blend reads the texels' own alpha: a faded texture that keeps none is resampled instead.)
  if (std::fabs(q.dudx - 1) < 1e-9 && std::fabs(q.dvdy - 1) < 1e-9 && std::fabs(q.dudy) < 1e-9 &&
      std::fabs(q.dvdx) < 1e-9 && whole(q.u0) && whole(q.v0) && (q.alphaOr == 0 || mod.a == 255)) {
    int du = static_cast<int>(std::lround(q.u0)), dv = static_cast<int>(std::lround(q.v0));
    // Pixels whose texel lies inside the clamp rectangle, within the target.
    int x0 = std::max(t.rect.x, q.lox - du), x1 = std::min(t.rect.x + t.rect.w, q.hix + 1 - du);
    y0 = std::max(y0, q.loy - dv), y1 = std::min(y1, q.hiy + 1 - dv);
    int px0, px1;
    if (x1 <= x0 || y1 <= y0 || !convexSpan(p, 4, y0, px0, px1)) return;
    x0 = std::max(x0, px0), x1 = std::min(x1, px1);
    if (x1 <= x0) return;
    // Per row: texels outside [lo, hi) are skipped, the opaque run is copied (when nothing fades it), the
    // rest is blended. On a frame still to be cleared, only what the copy does not cover is cleared.
    bool copies = mod.a == 255;
    const bool clearing = clearAround(y0, y1);
    BlitFn blend = pickBlit(m, false);
    BlitFn copy = pickBlit(m, true);
    for (int y = y0; y < y1; ++y) {
      const uint32_t* src = q.tex + static_cast<std::ptrdiff_t>(y + dv) * q.texW;
      const RowSpan& r = tex.row(y + dv);
      int lo = std::max(x0 + du, r.lo), hi = std::min(x1 + du, r.hi);
      int c0 = lo, c1 = lo;  // the copied run
      if (hi <= lo) {
        lo = hi = c0 = c1 = x0 + du;
      } else if (copies) {
        c0 = std::clamp(r.olo, lo, hi), c1 = std::clamp(r.ohi, c0, hi);
      }
      if (clearing) clearRow(y, c0 - du, c1 - du);
      if (hi <= lo) continue;
      // Runs of texels [from, to) onto the pixels they land on, leaving out the hole.
      auto run = [&](BlitFn fn, int from, int to) {
        aroundHole(y, from - du, to - du, [&](int a, int b) { fn(q, src + a + du, t.at(a, y), b - a); });
      };
      run(blend, lo, c0);
      run(copy, c0, c1);
      run(blend, c1, hi);
    }
    return;
  }

  ensureCleared();
  RowFn row = smooth ? pickRow<true>(m, opaque) : pickRow<false>(m, opaque);
  EdgeWalker edges(p, 4);
  int fullX = wholeClip().x;
  for (int y = y0; y < y1; ++y) {
    int x0, x1;
    if (!edges.span(y, x0, x1)) continue;
    int from = std::max(x0, fullX);
    x0 = std::max(x0, t.rect.x), x1 = std::min(x1, t.rect.x + t.rect.w);
    if (x1 <= x0) continue;
    row(q, t.at(x0, y), y, from, x0, x1);
  }
}

void RasterBackend::fillPolygon(const DevPoint* outer, const DevPoint* inner, int n, Rgba c) {
  if (n < 3 || c.a == 0) return;
  auto pm = [&](uint8_t v) {
    uint32_t t = v * c.a + 128;
    return (t + (t >> 8)) >> 8;
  };
  uint32_t s = (uint32_t{c.a} << 24) | (pm(c.r) << 16) | (pm(c.g) << 8) | pm(c.b);
  Target t = target();
  int y0, y1;
  rowRange(outer, n, t.rect, y0, y1);
  const bool clearing = clearAround(y0, y1);
  auto put = [&](int y, int a, int b) {
    uint32_t* d = t.at(a, y);
    if (c.a == 255) {
      fillPixels(d, b - a, s);
    } else {
      overSolidRow(s, d, b - a);
    }
  };
  auto span = [&](int y, int a, int b) {
    a = std::max(a, t.rect.x), b = std::min(b, t.rect.x + t.rect.w);
    aroundHole(y, a, b, [&](int from, int to) { put(y, from, to); });
  };
  EdgeWalker outerEdges(outer, n);
  std::optional<EdgeWalker> innerEdges;
  if (inner) innerEdges.emplace(inner, n);
  for (int y = y0; y < y1; ++y) {
    int a0, a1;
    bool any = outerEdges.span(y, a0, a1);
    if (clearing) {
      // What an opaque span overwrites needs no clear.
      bool solid = any && c.a == 255 && !innerEdges;
      clearRow(y, solid ? std::clamp(a0, 0, width_) : 0, solid ? std::clamp(a1, 0, width_) : 0);
    }
    if (!any) continue;
    int b0, b1;
    if (innerEdges && innerEdges->span(y, b0, b1)) {
      span(y, a0, std::min(a1, b0));
      span(y, std::max(a0, b1), a1);
    } else {
      span(y, a0, a1);
    }
  }
}

void RasterBackend::pushLayer(const IRect& r) {
  ensureCleared();
  Layer l;
  l.rect = r.intersected(clip());
  l.whole = r.intersected(wholeClip());
  if (!spare_.empty()) l.px = std::move(spare_.back()), spare_.pop_back();
  l.px.assign(static_cast<std::size_t>(std::max(0, l.rect.w)) * std::max(0, l.rect.h), 0u);
  layers_.push_back(std::move(l));
}

void RasterBackend::popMask() {
  if (layers_.size() < 2) return;
  Layer mask = std::move(layers_.back());
  layers_.pop_back();
  Layer content = std::move(layers_.back());
  layers_.pop_back();
  Target t = target();
  const IRect& r = content.rect;
  if (mask.rect.x == r.x && mask.rect.y == r.y && mask.rect.w == r.w && mask.rect.h == r.h) {
    for (int y = 0; y < r.h; ++y) {
      const uint32_t* c = content.px.data() + static_cast<std::ptrdiff_t>(y) * r.w;
      const uint32_t* m = mask.px.data() + static_cast<std::ptrdiff_t>(y) * r.w;
      uint32_t* d = t.at(r.x, r.y + y);
      for (int x = 0; x < r.w; ++x) {
        uint32_t ma = m[x] >> 24;
        if (ma == 0 || c[x] == 0) continue;
        d[x] = over(ma == 255 ? c[x] : scale4(c[x], ma + (ma >> 7)), d[x]);
      }
    }
  }
  spare_.push_back(std::move(mask.px));
  spare_.push_back(std::move(content.px));
}

}  // namespace platform
