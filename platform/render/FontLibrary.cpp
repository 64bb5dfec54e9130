/*
 * Lays out text in lines and draws them into ARGB pixels with SDL_ttf. layout() splits and
 * measures the text, and rasterise() draws the resulting block at the x offsets it is given. Both
 * take their font from a small cache keyed by weight and size. The library object starts SDL_ttf
 * and stops it again, so the fonts live no longer than it does.
 */
#include "platform/render/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/log/Log.h"

namespace platform {

struct FontLibrary::Impl {
  std::string paths[2];
  std::map<std::pair<bool, int>, TTF_Font*> fonts;

  TTF_Font* font(bool bold, int size) {
    // Clamped before the key is made, so sizes 0 and 1 share one entry.
    size = std::clamp(size, 1, 1000);
    auto key = std::make_pair(bold, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    // The 33rd font empties the whole cache. Pointers returned earlier are then closed, so callers
    // fetch a font once per operation and do not store it.
    if (fonts.size() >= 32) closeAll();
    TTF_Font* f = TTF_OpenFont(paths[bold ? 1 : 0].c_str(), size);
    if (!f) throw std::runtime_error("cannot open font file " + paths[bold ? 1 : 0] + ": " + TTF_GetError());
    fonts.emplace(key, f);
    return f;
  }
  void closeAll() {
    for (auto& [k, f] : fonts) TTF_CloseFont(f);
    fonts.clear();
  }
};

std::shared_ptr<FontLibrary> FontLibrary::shared() {
  // Weak, so the fonts are closed when the last user lets go; the next call opens them again.
  static std::weak_ptr<FontLibrary> instance;
  auto lib = instance.lock();
  if (!lib) {
    lib = std::make_shared<FontLibrary>(kRegularFont, kBoldFont);
    instance = lib;
  }
  return lib;
}

FontLibrary::FontLibrary(const std::string& regularPath, const std::string& boldPath)
    : impl_(std::make_unique<Impl>()) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  impl_->paths[0] = regularPath;
  impl_->paths[1] = boldPath;
  try {
    // Opening both files now makes a missing font fail at construction rather than at the first
    // text.
    impl_->font(false, 16);
    impl_->font(true, 16);
  } catch (...) {
    // The destructor does not run when a constructor throws, so its work is done here. The fonts
    // have to be closed before TTF_Quit().
    impl_->closeAll();
    TTF_Quit();
    throw;
  }
}

FontLibrary::~FontLibrary() {
  impl_->closeAll();
  TTF_Quit();
}

namespace {

// A string that SDL_ttf cannot measure counts as 0 wide.
int textWidth(TTF_Font* f, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Byte length of the first `count` UTF-8 characters of s.
std::size_t utf8Prefix(const std::string& s, int count) {
  // Steps over one lead byte and the continuation bytes (10xxxxxx) after it, so a character is
  // never cut: for "éa" and a count of 1 the result is 2.
  std::size_t i = 0;
  while (i < s.size() && count > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --count;
  }
  return i;
}

void trimRight(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

// Greedy wrapping of one paragraph at spaces.
void wrapParagraph(TTF_Font* f, const std::string& para, int wrap, std::vector<std::string>& out) {
  // `out` already holds the lines of earlier paragraphs; this start tells whether the present one
  // added any. With characters 10 wide and wrap 50, "aa bbbbbbb cc" gives "aa", "bbbbb" and "bb
  // cc".
  const std::size_t first = out.size();
  std::string line;
  std::size_t i = 0;
  while (i < para.size()) {
    // Next word with the spaces before it.
    std::size_t j = i;
    while (j < para.size() && para[j] == ' ') ++j;
    std::size_t k = j;
    while (k < para.size() && para[k] != ' ') ++k;
    std::string candidate = line + para.substr(i, k - i);
    // The second case takes in trailing spaces wider than the line when no word follows, as there
    // is nothing to break.
    if (textWidth(f, candidate) <= wrap || (line.empty() && j == k)) {
      line = std::move(candidate);
      i = k;
      continue;
    }
    if (!line.empty()) {
      trimRight(line);
      out.push_back(std::move(line));
      line.clear();
      i = j;  // the spaces at the break are dropped
      continue;
    }
    // A word wider than the line: break it between characters (at least one per line).
    std::string word = para.substr(j, k - j);
    int extent = 0, count = 0;
    TTF_MeasureUTF8(f, word.c_str(), wrap, &extent, &count);
    // TTF_MeasureUTF8 may report that no character fits. Taking at least one moves i forward,
    // without which the loop would not end.
    std::size_t n = utf8Prefix(word, std::max(1, count));
    out.push_back(word.substr(0, n));
    i = j + n;
  }
  trimRight(line);
  // The last line, or the one empty line of an empty paragraph.
  if (!line.empty() || out.size() == first) out.push_back(std::move(line));
}

}  // namespace

TextBlock FontLibrary::layout(const std::string& text, bool bold, int pixelSize, int wrapWidth,
                              bool multiline) {
  TextBlock block;
  TTF_Font* f = impl_->font(bold, pixelSize);
  // Set before the early return, so empty text still reports its line height, though the block has
  // no lines.
  block.lineHeight = TTF_FontLineSkip(f);
  if (text.empty()) return block;
  std::vector<std::string> lines;
  if (multiline) {
    std::size_t start = 0;
    // start may equal the size: "a\n" gives "a" and then an empty last line.
    while (start <= text.size()) {
      std::size_t nl = text.find('\n', start);
      std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      // Leaves no stray '\r' from "\r\n" line ends.
      para.erase(std::remove(para.begin(), para.end(), '\r'), para.end());
      if (wrapWidth > 0) {
        wrapParagraph(f, para, wrapWidth, lines);
      } else {
        lines.push_back(std::move(para));
      }
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  } else {
    // Line breaks and tabs become spaces, and wrapWidth is not used here.
    std::string one = text;
    for (char& c : one) {
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    lines.push_back(std::move(one));
  }
  for (auto& l : lines) {
    int w = textWidth(f, l);
    block.width = std::max(block.width, w);
    block.lines.push_back(TextLine{std::move(l), w});
  }
  block.height = static_cast<int>(block.lines.size()) * block.lineHeight;
  return block;
}

// `bold` and `pixelSize` should be those given to layout(): the row positions come from the block,
// but the glyphs from the font fetched here.
TextImage FontLibrary::rasterise(const TextBlock& block, bool bold, int pixelSize, const std::vector<int>& x,
                                 int width) {
  TextImage img;
  TTF_Font* f = impl_->font(bold, pixelSize);
  int n = static_cast<int>(block.lines.size());
  img.width = std::max(0, width);
  // The font can be taller than its line step. With two lines, a step of 20 and a font height of
  // 23, the block is 40 high but the image 43, so the last line keeps its lower edge.
  img.height = n == 0 ? 0 : std::max(block.height, (n - 1) * block.lineHeight + TTF_FontHeight(f));
  img.argb.assign(static_cast<std::size_t>(img.width) * img.height, 0u);
  for (int i = 0; i < n; ++i) {
    const TextLine& line = block.lines[i];
    if (line.text.empty()) continue;
    // Drawn in white, so the alpha channel alone carries the glyph shapes.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
      log::warn("render", "cannot render text line: ", TTF_GetError());
      continue;
    }
    SDL_Surface* conv = s;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888)
      conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (conv) {
      SDL_LockSurface(conv);
      // A line without an offset in x starts at 0.
      int ox = i < static_cast<int>(x.size()) ? x[i] : 0, oy = i * block.lineHeight;
      for (int row = 0; row < conv->h; ++row) {
        int dy = oy + row;
        if (dy < 0 || dy >= img.height) continue;
        // Rows are reached through pitch, in bytes, because a surface may pad them beyond w * 4.
        auto* src =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + row * conv->pitch);
        for (int col = 0; col < conv->w; ++col) {
          int dx = ox + col;
          if (dx < 0 || dx >= img.width) continue;
          uint32_t& d = img.argb[static_cast<std::size_t>(dy) * img.width + dx];
          // With the colour bits all set, the larger number is the one with more alpha: 0x80FFFFFF
          // beats 0x40FFFFFF. Where two lines overlap, the stronger pixel stays and neither erases
          // the other.
          d = std::max(d, src[col] | 0x00FFFFFFu);
        }
      }
      SDL_UnlockSurface(conv);
      // conv may be s itself, which is freed once below.
      if (conv != s) SDL_FreeSurface(conv);
    }
    SDL_FreeSurface(s);
  }
  return img;
}

}  // namespace platform
