// The Hangul fonts (regular and bold) opened with SDL_ttf, text layout in lines, and text rasterised to
// pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct TextLine {
  std::string text;
  int width = 0;  // pixels
};

struct TextBlock {
  std::vector<TextLine> lines;
  int lineHeight = 0;  // pixels from one line's top to the next
  int width = 0;       // widest line
  int height = 0;      // lines * lineHeight
};

// White text on transparent pixels (straight ARGB), `width` x `height`.
struct TextImage {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
};

class FontLibrary {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

  // The library of the default fonts, shared while anyone holds it. Throws std::runtime_error naming the
  // font file when one is missing or unreadable.
  static std::shared_ptr<FontLibrary> shared();

  FontLibrary(const std::string& regularPath, const std::string& boldPath);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Lays `text` out at `pixelSize`: multi-line text breaks at "\n" and, when wrapWidth > 0, wraps at spaces
  // (a word wider than the line is broken between characters); single-line text is one line.
  TextBlock layout(const std::string& text, bool bold, int pixelSize, int wrapWidth, bool multiline);
  // Renders the lines, line i at (x[i], i * lineHeight) of an image `width` wide.
  TextImage rasterise(const TextBlock& block, bool bold, int pixelSize, const std::vector<int>& x, int width);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
