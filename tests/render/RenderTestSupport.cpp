/*
 * Makes checker pictures for the render tests and compares drawn frames with stored PNG images.
 * checkGolden() ties the steps together: it either writes the frame as the new golden image, or
 * loads the stored one, has compare() count the differing pixels and saves a frame that fails.
 * Pixels are 32-bit 0xAARRGGBB values in rows without padding. Failures come back as an empty
 * image, false or a message.
 */
#include "RenderTestSupport.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace rendertest {

// Needs a nonzero cell and at least one colour, since both are divisors. With cell 8 and four
// colours, pixel (17, 9) takes index 2 + 1 = 3.
platform::BitmapDataPtr checker(int w, int h, int cell, const std::vector<uint32_t>& colors) {
  std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int i = x / cell + y / cell;
      px[static_cast<std::size_t>(y) * w + x] = colors[static_cast<std::size_t>(i) % colors.size()];
    }
  }
  return std::make_shared<platform::BitmapData>(w, h, std::move(px));
}

Image loadPng(const std::string& path) {
  Image img;
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return img;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!c) return img;
  img.width = c->w, img.height = c->h;
  img.argb.resize(static_cast<std::size_t>(c->w) * c->h);
  SDL_LockSurface(c);
  for (int y = 0; y < c->h; ++y) {
    // Rows are found by pitch, in bytes, because SDL may pad them beyond width * 4.
    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
    std::copy(row, row + c->w, img.argb.begin() + static_cast<std::ptrdiff_t>(y) * c->w);
  }
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return img;
}

bool savePng(const Image& img, const std::string& path) {
  // SDL wants a writable pointer and does not copy the pixels, so this copy must outlive the
  // surface.
  std::vector<uint32_t> px = img.argb;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), img.width, img.height, 32, img.width * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

Diff compare(const Image& a, const Image& b, int tolerance) {
  Diff d;
  if (a.width != b.width || a.height != b.height) {
    // Images of unequal size count all pixels of both as differing.
    d.differing = a.width * a.height + b.width * b.height;
    d.maxChannel = 255;
    return d;
  }
  for (std::size_t i = 0; i < a.argb.size(); ++i) {
    int worst = 0;
    for (int sh = 0; sh < 32; sh += 8) {
      int ca = (a.argb[i] >> sh) & 255, cb = (b.argb[i] >> sh) & 255;
      worst = std::max(worst, std::abs(ca - cb));
    }
    d.maxChannel = std::max(d.maxChannel, worst);
    // A pixel counts once, by its worst channel, alpha included; maxChannel also records
    // differences within the tolerance.
    if (worst > tolerance) ++d.differing;
  }
  return d;
}

std::string checkGolden(const std::string& name, const Image& frame, int tolerance, int maxDiffering) {
  std::string golden = std::string(MOA_SOURCE_DIR) + "/tests/render/golden/" + name + ".png";
  const char* update = std::getenv("MOA_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(std::string(MOA_SOURCE_DIR) + "/tests/render/golden");
    return savePng(frame, golden) ? "" : "cannot write " + golden;
  }
  Image expected = loadPng(golden);
  if (!expected.ok()) return "no golden image " + golden + " (MOA_UPDATE_GOLDEN=1 writes it)";
  Diff d = compare(frame, expected, tolerance);
  if (d.differing <= maxDiffering) return "";
  std::string dir = std::string(MOA_BINARY_DIR) + "/render-failures";
  std::filesystem::create_directories(dir);
  savePng(frame, dir + "/" + name + ".png");
  return name + ": " + std::to_string(d.differing) + " pixels differ (largest channel difference " +
         std::to_string(d.maxChannel) + "); the frame is in " + dir;
}

}  // namespace rendertest
