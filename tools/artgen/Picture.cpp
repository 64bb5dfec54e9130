/*
 * Paints a placeholder picture into a 32-bit ARGB canvas in memory and saves it as JPEG or PNG, by
 * the extension of the output path. PictureMaker::make fills the shape pixel by pixel, with
 * coverage supplying the soft edges, then has drawText lay the label and the captions over it. The
 * font library is started by the constructor and must stay up while text is drawn; the destructor
 * shuts it down. A missing font costs only the text, whereas a failed drawing or saving step
 * throws.
 */
#include "Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace artgen {

namespace {

// As a deleter for unique_ptr this releases the surface on the throwing paths too.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
struct FontClose {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using Font = std::unique_ptr<TTF_Font, FontClose>;

// Coverage of pixel (x, y) by the shape, 0..1, sampled 4x4 at the edges.
double coverage(const BitmapItem& item, int x, int y) {
  if (item.shape == BitmapItem::Shape::Rect) return 1;
  double w = item.width, h = item.height;
  // The corner radius is 18% of the shorter side, so 100 x 50 gives 9. Being under half of either
  // side, it keeps the bounds of the clamps below in order.
  double r = item.shape == BitmapItem::Shape::Round ? std::min({w, h}) * 0.18 : 0;
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
      bool in;
      if (item.shape == BitmapItem::Shape::Ellipse) {
        double dx = (px - w / 2) / (w / 2), dy = (py - h / 2) / (h / 2);
        in = dx * dx + dy * dy <= 1;
      } else {
        // The sample is compared with the nearest point of the rectangle inset by `r`. Along the
        // straight sides and inside, the distance is at most `r`; only the corners cut. With r =
        // 9, the point (1, 1) clamps to (9, 9), and 64 + 64 = 128 exceeds 81, so it lies outside.
        double cx = std::clamp(px, r, w - r), cy = std::clamp(py, r, h - r);
        in = (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
      }
      inside += in;
    }
  }
  return inside / 16.0;
}

// Draws `c.text` centred in its box, made smaller until it fits (down to 8 points).
void drawText(SDL_Surface& canvas, const std::filesystem::path& fontFile, const Caption& c) {
  int lines = 1 + static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n'));
  // A given size is a starting point and may still shrink. A fitted one starts at 60% of the box
  // height shared among the lines: height 100 with two lines gives 30, held within 8..96.
  int size = c.size > 0 ? c.size : std::max(8, std::min(c.height * 6 / 10 / lines, 96));
  SDL_Color color{static_cast<Uint8>(c.color >> 16), static_cast<Uint8>(c.color >> 8),
                  static_cast<Uint8>(c.color), 255};
  Surface text;
  for (;; size = size * 9 / 10) {
    Font font(TTF_OpenFont(fontFile.string().c_str(), size));
    if (!font) throw std::runtime_error("font " + fontFile.string() + " not opened: " + TTF_GetError());
    TTF_SetFontWrappedAlign(font.get(), TTF_WRAPPED_ALIGN_CENTER);
    text.reset(TTF_RenderUTF8_Blended_Wrapped(font.get(), c.text.c_str(), color, 0));
    if (!text) throw std::runtime_error(std::string("label not drawn: ") + TTF_GetError());
    // At 8 points or below the text is taken even if it is too big, which ends the loop: integer
    // steps of nine tenths bring any larger size down, as in 10, 9, 8.
    if ((text->w <= c.width && text->h <= c.height) || size <= 8) break;
  }
  SDL_Rect dst{c.x + (c.width - text->w) / 2, c.y + (c.height - text->h) / 2, text->w, text->h};
  auto* px = static_cast<uint32_t*>(canvas.pixels);
  // The pitch counts bytes, and the pixels are addressed as 32-bit words.
  const int pitch = canvas.pitch / 4;
  // Text that is still too big at 8 points can reach beyond the canvas, and the direct pixel
  // access below has no clipping of its own.
  auto onCanvas = [&](int x, int y) {
    return dst.x + x >= 0 && dst.y + y >= 0 && dst.x + x < canvas.w && dst.y + y < canvas.h;
  };
  // SDL's blend rounds the alpha of "over" down (an opaque canvas comes out 253 under a label's soft
  // edges): the blend keeps the colours, the alpha is set exactly after it.
  std::vector<uint8_t> under(static_cast<std::size_t>(text->w) * text->h, 0);
  // The old alpha has to be saved before the blit, which overwrites it.
  for (int y = 0; y < text->h; ++y)
    for (int x = 0; x < text->w; ++x)
      if (onCanvas(x, y)) under[y * text->w + x] = px[(dst.y + y) * pitch + dst.x + x] >> 24;
  SDL_SetSurfaceBlendMode(text.get(), SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(text.get(), nullptr, &canvas, &dst);
  if (text->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(text.get()) == 0) {
    for (int y = 0; y < text->h; ++y) {
      const auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(text->pixels) + y * text->pitch);
      for (int x = 0; x < text->w; ++x) {
        if (!onCanvas(x, y)) continue;
        const uint32_t sa = row[x] >> 24, da = under[y * text->w + x];
        // This is the "over" rule for alpha, with 127 added to round to the nearest. Text alpha
        // 128 on an opaque canvas gives 128 + (255 * 127 + 127) / 255 = 128 + 127 = 255, so opaque
        // stays opaque.
        const uint32_t a = sa + (da * (255 - sa) + 127) / 255;
        uint32_t& d = px[(dst.y + y) * pitch + dst.x + x];
        d = a << 24 | (d & 0xFFFFFFu);
      }
    }
    SDL_UnlockSurface(text.get());
  }
}

}  // namespace

std::filesystem::path findFontDir() {
  const char* dirs[] = {"/usr/share/fonts/truetype/nanum", "/usr/share/fonts/nanum",
                        "/usr/local/share/fonts/nanum"};
  for (const char* d : dirs) {
    // The error code keeps an unreadable folder from throwing, so the search goes on to the next.
    // An empty result makes PictureMaker leave out the text.
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(d) / "NanumGothic.ttf", ec)) return d;
  }
  return {};
}

PictureMaker::PictureMaker(std::filesystem::path fontDir) : fontDir_(std::move(fontDir)) {
  // A failed start is only remembered here; make reports it when there is text to draw, so
  // pictures without text still work.
  ttfReady_ = TTF_Init() == 0;
}

PictureMaker::~PictureMaker() {
  // TTF_Quit balances a successful TTF_Init only.
  if (ttfReady_) TTF_Quit();
}

void PictureMaker::make(const BitmapItem& item, const std::filesystem::path& out) {
  Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, item.width, item.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!canvas) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
  // The shape: fill, with a darker 2-pixel rim so that neighbouring placeholders stay apart.
  uint32_t r = item.color >> 16 & 0xFF, g = item.color >> 8 & 0xFF, b = item.color & 0xFF;
  auto* px = static_cast<uint32_t*>(canvas->pixels);
  int pitch = canvas->pitch / 4;
  // Small pictures get a thinner rim: a side of 4 gives 1 pixel, a side under 4 gives none.
  int rim = std::min({2, item.width / 4, item.height / 4});
  for (int y = 0; y < item.height; ++y) {
    for (int x = 0; x < item.width; ++x) {
      double cov = coverage(item, x, y);
      // Only rectangles get the rim. It darkens each channel to 70%, so 0xCC (204) becomes 142.
      bool edge = item.shape == BitmapItem::Shape::Rect &&
                  (x < rim || y < rim || x >= item.width - rim || y >= item.height - rim);
      double k = edge ? 0.7 : 1.0;
      // Coverage goes into the alpha and leaves the colour alone: a half-covered pixel at alpha 1
      // gets 128.
      uint32_t a = static_cast<uint32_t>(std::lround(255 * item.alpha * cov));
      px[y * pitch + x] = a << 24 | static_cast<uint32_t>(r * k) << 16 | static_cast<uint32_t>(g * k) << 8 |
                          static_cast<uint32_t>(b * k);
    }
  }
  std::error_code ec;
  bool haveFont = !fontDir_.empty() && std::filesystem::is_regular_file(fontDir_ / "NanumGothic.ttf", ec);
  const bool anyText = !item.label.empty() || !item.captions.empty();
  // The flag limits the warning to one per PictureMaker, however many pictures have text.
  if (anyText && !haveFont && !warned_) {
    std::fprintf(stderr,
                 "moa_artgen: warning: NanumGothic.ttf not found (fonts-nanum); labels are left out\n");
    warned_ = true;
  }
  if (anyText && haveFont) {
    if (!ttfReady_) throw std::runtime_error(std::string("the font engine did not start: ") + TTF_GetError());
    auto fontFile = fontDir_ / (item.bold ? "NanumGothicBold.ttf" : "NanumGothic.ttf");
    if (!item.label.empty()) {
      // The label is treated as a caption whose box is the picture without its side rims. Captions
      // come after it and so lie on top where they overlap.
      drawText(
          *canvas, fontFile,
          Caption{item.label, rim, 0, item.width - 2 * rim, item.height, item.labelColor, item.labelSize});
    }
    for (const Caption& c : item.captions) drawText(*canvas, fontFile, c);
  }
  std::filesystem::create_directories(out.parent_path());
  std::string ext = out.extension().string();
  // Lowering the extension sends ".JPG" down the JPEG path as well. JPEG stores no alpha, so
  // transparency survives only in PNG.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == ".jpg" || ext == ".jpeg") {
    if (IMG_SaveJPG(canvas.get(), out.string().c_str(), item.quality) != 0) {
      throw std::runtime_error("JPEG not written: " + std::string(IMG_GetError()));
    }
    return;
  }
  if (IMG_SavePNG(canvas.get(), out.string().c_str()) != 0) {
    throw std::runtime_error("PNG not written: " + std::string(IMG_GetError()));
  }
}

}  // namespace artgen
