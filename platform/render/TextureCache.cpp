/*
 * Keeps textures for bitmaps, tinted copies of bitmaps and blocks of text, so that pixels are
 * uploaded again only when the content or the key changes. Lookups compare the stored version with
 * the bitmap's, rebuild what is stale through one upload helper, and stamp the entry with the
 * current frame number. endFrame() compares those stamps with the frame counter, drops what has
 * gone unused for too long and then advances the counter, so it belongs once after the lookups of
 * each frame.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FontLibrary.h"

namespace platform {
namespace {

constexpr uint64_t kKeepTextFrames = 120;
constexpr uint64_t kKeepTintFrames = 60;
constexpr uint64_t kKeepBitmapFrames = 600;
constexpr std::size_t kTintsPerBitmap = 4;
constexpr int kMaxTextPixels = 8192;           // per side
constexpr int64_t kMaxTextArea = 4096 * 4096;  // pixels of one text image

// The text may itself contain the separator: what follows the last one has a fixed shape of
// numbers split by letters, so different keys cannot give the same string.
std::string textKeyString(const TextKey& k) {
  std::string s = k.text;
  s += '\x1f';
  s += std::to_string(k.pixelSize) + (k.bold ? "b" : "r") + std::to_string(k.align) +
       (k.multiline ? "m" : "s") + std::to_string(k.boxPx);
  return s;
}

// Multipliers are fixed point with 256 as 1.0, and adding 128 rounds to nearest. For example,
// value 200 with multiplier 128 and offset 10 gives 25728 / 256 = 100, then 110. Opaque data
// counts as alpha 255 whatever its top byte holds.
std::vector<uint32_t> tinted(const BitmapData& d, const Tint& t) {
  std::vector<uint32_t> out(static_cast<std::size_t>(d.width()) * d.height());
  const uint32_t* in = d.pixels();
  auto ch = [](int v, int mul, int off) { return std::clamp((v * mul + 128) / 256 + off, 0, 255); };
  for (std::size_t i = 0; i < out.size(); ++i) {
    uint32_t p = in[i];
    int a = d.opaque() ? 255 : static_cast<int>(p >> 24);
    if (t.alpha) a = ch(a, t.v[3], t.v[7]);
    int r = ch((p >> 16) & 255, t.v[0], t.v[4]);
    int g = ch((p >> 8) & 255, t.v[1], t.v[5]);
    int b = ch(p & 255, t.v[2], t.v[6]);
    out[i] = (static_cast<uint32_t>(a) << 24) | (r << 16) | (g << 8) | b;
  }
  return out;
}

}  // namespace

// Without alpha, its two slots are set to 0, so transforms that differ only in alpha give the same
// values and can share one tinted copy.
Tint Tint::of(const ColorTransform& ct, bool withAlpha) {
  auto m = [](double v) { return static_cast<int>(std::lround(v * 256)); };
  auto o = [](double v) { return static_cast<int>(std::lround(v)); };
  Tint t;
  t.alpha = withAlpha;
  t.v = {
      m(ct.redMultiplier), m(ct.greenMultiplier), m(ct.blueMultiplier), withAlpha ? m(ct.alphaMultiplier) : 0,
      o(ct.redOffset),     o(ct.greenOffset),     o(ct.blueOffset),     withAlpha ? o(ct.alphaOffset) : 0};
  return t;
}

TextureCache::TextureCache(RenderBackend& backend, std::shared_ptr<FontLibrary> fonts)
    : backend_(backend), fonts_(std::move(fonts)) {}

TextureCache::~TextureCache() = default;

std::unique_ptr<RenderTexture> TextureCache::upload(std::unique_ptr<RenderTexture> tex, int w, int h,
                                                    const uint32_t* px, const BitmapData* shared) {
  ++uploads_;
  bool opaque = shared && shared->opaque();
  if (tex && tex->width() == w && tex->height() == h) {
    shared ? tex->updateShared(px, opaque) : tex->update(px);
    return tex;
  }
  // The old texture is released before its replacement is made, so the two sizes are never held
  // together.
  tex.reset();
  return shared ? backend_.createSharedTexture(w, h, px, opaque) : backend_.createTexture(w, h, px);
}

// The cache keeps ownership of the result. A fifth tint of the same bitmap evicts the least
// recently used one, so draw with a tinted texture before asking for further tints.
RenderTexture* TextureCache::bitmap(const BitmapDataPtr& data, const Tint* tint) {
  if (!data || data->width() <= 0 || data->height() <= 0) return nullptr;
  BitmapEntry& e = bitmaps_[data.get()];
  if (e.ref.lock() != data) e = BitmapEntry{};  // new entry, or the address of data that died is reused
  e.ref = data;
  e.lastUsed = frame_;
  if (!tint) {
    if (!e.tex || e.version != data->version()) {
      // The data's pixels live as long as the entry may be drawn: an entry whose data died is dropped (or
      // replaced above) before its texture is used again.
      e.tex = upload(std::move(e.tex), data->width(), data->height(), data->pixels(), data.get());
      e.version = data->version();
    }
    return e.tex.get();
  }
  auto it = std::find_if(e.tints.begin(), e.tints.end(), [&](const TintEntry& t) { return t.key == *tint; });
  if (it == e.tints.end()) {
    if (e.tints.size() >= kTintsPerBitmap) {
      e.tints.erase(
          std::min_element(e.tints.begin(), e.tints.end(),
                           [](const TintEntry& a, const TintEntry& b) { return a.lastUsed < b.lastUsed; }));
    }
    e.tints.push_back(TintEntry{*tint, 0, nullptr, 0});
    it = e.tints.end() - 1;
  }
  if (!it->tex || it->version != data->version()) {
    std::vector<uint32_t> px = tinted(*data, *tint);
    // The tinted pixels are a local buffer that dies with this block, so they go up without the
    // shared argument, unlike the bitmap's own pixels above.
    it->tex = upload(std::move(it->tex), data->width(), data->height(), px.data());
    it->version = data->version();
  }
  it->lastUsed = frame_;
  return it->tex.get();
}

// Text that yields no image is stored too, with a null texture, so it is not laid out again while
// it stays in use.
const TextTexture& TextureCache::text(const TextKey& key) {
  std::string k = textKeyString(key);
  auto found = texts_.find(k);
  if (found != texts_.end()) {
    found->second.lastUsed = frame_;
    return found->second;
  }
  TextTexture t;
  t.lastUsed = frame_;
  TextBlock block =
      fonts_->layout(key.text, key.bold, key.pixelSize, key.multiline ? key.boxPx : 0, key.multiline);
  if (!block.lines.empty() && block.width > 0) {
    // Line positions in the box, then the image is the span that the lines cover.
    std::vector<int> x;
    int lo = 0, hi = 0;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
      int w = block.lines[i].width;
      int xi = key.align == 0 ? 0 : key.align == 1 ? (key.boxPx - w) / 2 : key.boxPx - w;
      x.push_back(xi);
      lo = i == 0 ? xi : std::min(lo, xi);
      hi = i == 0 ? xi + w : std::max(hi, xi + w);
    }
    for (int& xi : x) xi -= lo;
    int width = std::min(hi - lo, kMaxTextPixels);
    // Lines beyond the largest image are not drawn.
    int64_t maxHeight = std::min<int64_t>(kMaxTextPixels, kMaxTextArea / std::max(1, width));
    // At the full width of 8192 the area limit leaves 2048 rows, which hold 102 whole lines of
    // height 20.
    std::size_t maxLines = static_cast<std::size_t>(maxHeight / std::max(1, block.lineHeight));
    if (block.lines.size() > maxLines) {
      block.lines.resize(maxLines);
      block.height = static_cast<int>(maxLines) * block.lineHeight;
    }
    TextImage img = fonts_->rasterise(block, key.bold, key.pixelSize, x, width);
    if (img.width > 0 && img.height > 0) {
      img.height = static_cast<int>(std::min<int64_t>(img.height, maxHeight));
      t.tex = upload(nullptr, img.width, img.height, img.argb.data());
      t.left = lo;
      t.width = img.width;
      t.height = img.height;
    }
  }
  return texts_.emplace(std::move(k), std::move(t)).first->second;
}

void TextureCache::endFrame() {
  for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
    // The keep time is added to the stamp, not subtracted from the unsigned frame number, which
    // would wrap in the first frames. A bitmap last used in frame 10 survives the end of frame 610
    // and goes at the end of 611.
    if (it->second.ref.expired() || it->second.lastUsed + kKeepBitmapFrames < frame_) {
      it = bitmaps_.erase(it);
      continue;
    }
    auto& tints = it->second.tints;
    std::erase_if(tints, [&](const TintEntry& t) { return t.lastUsed + kKeepTintFrames < frame_; });
    ++it;
  }
  std::erase_if(texts_, [&](const auto& kv) { return kv.second.lastUsed + kKeepTextFrames < frame_; });
  ++frame_;
}

int TextureCache::bitmapTextures() const {
  int n = 0;
  // Tints need no null check here because bitmap() uploads a new one before it returns.
  for (auto& [k, e] : bitmaps_) n += (e.tex ? 1 : 0) + static_cast<int>(e.tints.size());
  return n;
}

}  // namespace platform
