#include "platform/net/ImageBytes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace platform {
namespace {

uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t be16(const uint8_t* p) {
  return static_cast<uint16_t>((p[0] << 8) | p[1]);
}
uint16_t le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

std::optional<ImageHeader> pngHeader(const uint8_t* d, std::size_t n) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n < 24 || std::memcmp(d, sig, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
  uint32_t w = be32(d + 16), h = be32(d + 20);
  if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
  return ImageHeader{"png", static_cast<int>(w), static_cast<int>(h)};
}

std::optional<ImageHeader> jpegHeader(const uint8_t* d, std::size_t n) {
  if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
  std::size_t i = 2;
  while (i + 4 <= n) {
    if (d[i] != 0xFF) return std::nullopt;
    uint8_t marker = d[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    uint16_t len = be16(d + i + 2);
    if (len < 2) return std::nullopt;
    bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      if (i + 9 > n) return std::nullopt;
      int h = be16(d + i + 5), w = be16(d + i + 7);
      if (w == 0 || h == 0) return std::nullopt;
      return ImageHeader{"jpeg", w, h};
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
    i += 2 + len;
  }
  return std::nullopt;
}

std::optional<ImageHeader> gifHeader(const uint8_t* d, std::size_t n) {
  if (n < 10 || (std::memcmp(d, "GIF87a", 6) != 0 && std::memcmp(d, "GIF89a", 6) != 0)) return std::nullopt;
  int w = le16(d + 6), h = le16(d + 8);
  if (w == 0 || h == 0) return std::nullopt;
  return ImageHeader{"gif", w, h};
}

}  // namespace

std::optional<ImageHeader> readImageHeader(const uint8_t* data, std::size_t size) {
  if (!data) return std::nullopt;
  if (auto h = pngHeader(data, size)) return h;
  if (auto h = jpegHeader(data, size)) return h;
  if (auto h = gifHeader(data, size)) return h;
  return std::nullopt;
}

DecodeResult decodeDownloadedImage(const uint8_t* data, std::size_t size, int maxWidth, int maxHeight) {
  DecodeResult out;
  auto header = readImageHeader(data, size);
  if (!header) {
    out.error = "not a PNG, JPEG or GIF image";
    return out;
  }
  if (header->width > maxWidth || header->height > maxHeight) {
    out.tooBig = true;
    out.error = header->format + " of " + std::to_string(header->width) + "x" +
                std::to_string(header->height) + " is larger than " + std::to_string(maxWidth) + "x" +
                std::to_string(maxHeight);
    return out;
  }
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    out.error = std::string("the ") + header->format + " does not decode: " + IMG_GetError();
    return out;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    out.error = std::string("pixel conversion failed: ") + SDL_GetError();
    return out;
  }
  if (argb->w > maxWidth || argb->h > maxHeight) {
    out.tooBig = true;
    out.error = "decoded image is larger than the limits";
    SDL_FreeSurface(argb);
    return out;
  }
  std::vector<uint32_t> pixels(static_cast<std::size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * argb->w,
                static_cast<const uint8_t*>(argb->pixels) + static_cast<std::size_t>(y) * argb->pitch,
                static_cast<std::size_t>(argb->w) * 4);
  }
  SDL_UnlockSurface(argb);
  out.bitmap = std::make_shared<BitmapData>(argb->w, argb->h, std::move(pixels));
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace platform
