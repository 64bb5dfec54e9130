// PNG bytes made in the test (SDL2_image's encoder) for download and decode cases.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

namespace moa::test {

inline std::string pngBytes(int w, int h, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  SDL_FillRect(s, nullptr, argb);
  std::string out;
  std::size_t cap = static_cast<std::size_t>(w) * h * 4 + 4096;
  std::string buf(cap, '\0');
  SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(cap));
  if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) {
    out = buf.substr(0, static_cast<std::size_t>(SDL_RWtell(rw)));
  }
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

// The signature and IHDR chunk of a PNG of the given size, and nothing else.
inline std::string pngHeaderOnly(uint32_t w, uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  s += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {w, h}) {
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  s += std::string("\x08\x06\0\0\0", 5);
  s += std::string(4, '\0');  // CRC (not checked by the header reader)
  return s;
}

}  // namespace moa::test
