// Backend textures of bitmap data (and their tinted copies) and of rasterised text, kept between frames.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Geometry.h"
#include "platform/render/RenderBackend.h"

namespace platform {

class FontLibrary;

// A colour transform that multiplier mods cannot give (offsets, multipliers above 1), baked into pixels:
// multipliers in 1/256 steps and offsets in whole units, r g b a. Alpha is baked only when `alpha` is set.
struct Tint {
  std::array<int, 8> v{};
  bool alpha = false;
  bool operator==(const Tint& o) const { return v == o.v && alpha == o.alpha; }
  static Tint of(const ColorTransform& ct, bool withAlpha);
};

// A block of text rasterised at `pixelSize`, white on transparent, for a box `boxPx` pixels wide.
struct TextKey {
  std::string text;
  bool bold = false;
  int pixelSize = 0;
  int align = 0;  // 0 left, 1 centre, 2 right
  bool multiline = false;
  int boxPx = 0;
};

struct TextTexture {
  std::unique_ptr<RenderTexture> tex;  // null when nothing is drawn
  int left = 0;                        // image left in layout pixels (the box starts at 0)
  int width = 0, height = 0;
  uint64_t lastUsed = 0;
};

class TextureCache {
 public:
  TextureCache(RenderBackend& backend, std::shared_ptr<FontLibrary> fonts);
  ~TextureCache();

  // The texture of the data as it is now (uploaded again after markChanged), tinted when `tint` is given.
  RenderTexture* bitmap(const BitmapDataPtr& data, const Tint* tint);
  const TextTexture& text(const TextKey& key);
  // Drops the textures of bitmap data that no longer exists, and textures unused for a while.
  void endFrame();

  int bitmapTextures() const;
  int textTextures() const { return static_cast<int>(texts_.size()); }
  uint64_t uploads() const { return uploads_; }

 private:
  struct TintEntry {
    Tint key;
    uint64_t version = 0;
    std::unique_ptr<RenderTexture> tex;
    uint64_t lastUsed = 0;
  };
  struct BitmapEntry {
    std::weak_ptr<BitmapData> ref;
    uint64_t version = 0;
    std::unique_ptr<RenderTexture> tex;
    std::vector<TintEntry> tints;
    uint64_t lastUsed = 0;
  };
  // `shared`: the bitmap data whose own pixels `px` are, which the texture may keep drawing from.
  std::unique_ptr<RenderTexture> upload(std::unique_ptr<RenderTexture> tex, int w, int h, const uint32_t* px,
                                        const BitmapData* shared = nullptr);

  RenderBackend& backend_;
  std::shared_ptr<FontLibrary> fonts_;
  std::unordered_map<const BitmapData*, BitmapEntry> bitmaps_;
  std::unordered_map<std::string, TextTexture> texts_;
  uint64_t frame_ = 1;
  uint64_t uploads_ = 0;
};

}  // namespace platform
