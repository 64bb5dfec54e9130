#include "platform/assets/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

BitmapDataPtr readImageFile(const std::filesystem::path& file, std::string* error) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::vector<uint32_t> pixels(static_cast<size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    std::memcpy(pixels.data() + static_cast<size_t>(y) * argb->w,
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(argb->w) * 4);
  }
  SDL_UnlockSurface(argb);
  auto data = std::make_shared<BitmapData>(argb->w, argb->h, std::move(pixels));
  SDL_FreeSurface(argb);
  return data;
}

}  // namespace platform
