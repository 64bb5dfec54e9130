// The desktop benchmark's peer: a window that shows one picture and, every INTERVAL ms (0: never), uploads
// and presents a whole new frame; otherwise it sleeps until an event comes.
// usage: moa_static_peer WIDTH HEIGHT INTERVAL_MS [software|accelerated]
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: moa_static_peer WIDTH HEIGHT INTERVAL_MS [software|accelerated]\n");
    return 2;
  }
  int width = std::atoi(argv[1]), height = std::atoi(argv[2]), interval = std::atoi(argv[3]);
  bool software = argc < 5 || std::strcmp(argv[4], "accelerated") != 0;
  // The cheapest whole frames: the software renderer's frames go to the window as they are.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (width <= 0 || height <= 0 || interval < 0 || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("peer", 0, 0, width, height, SDL_WINDOW_SHOWN);
  SDL_Renderer* r =
      w ? SDL_CreateRenderer(w, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_Texture* t =
      r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height) : nullptr;
  if (!t) return 1;
  uint32_t frame = 0;
  auto present = [&] {
    void* px = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &px, &pitch) != 0) return;
    // A whole frame of new pixels: a flat colour that changes each time.
    uint32_t c = 0xFF000000u | ((frame * 40u) & 0xFFu) << 16 | 0x6040u;
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(px) + static_cast<std::ptrdiff_t>(y) * pitch);
      for (int x = 0; x < width; ++x) row[x] = c;
    }
    SDL_UnlockTexture(t);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    ++frame;
  };
  present();
  Uint32 next = SDL_GetTicks() + static_cast<Uint32>(interval);
  for (;;) {
    SDL_Event e;
    int wait = -1;
    if (interval > 0) {
      Uint32 now = SDL_GetTicks();
      wait = SDL_TICKS_PASSED(now, next) ? 0 : static_cast<int>(next - now);
    }
    if (SDL_WaitEventTimeout(&e, wait < 0 ? 1000000 : wait)) {
      if (e.type == SDL_QUIT) break;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) present();
      continue;
    }
    if (interval > 0 && SDL_TICKS_PASSED(SDL_GetTicks(), next)) {
      present();
      next += static_cast<Uint32>(interval);
    }
  }
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
