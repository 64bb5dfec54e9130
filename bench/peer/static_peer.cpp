// The desktop benchmark's peer: a window that shows one picture and, every INTERVAL ms (0: never), paints
// new pixels into a region of it (the whole window unless X Y W H is given), uploads that region and
// presents, as the program draws a changed region; otherwise it sleeps until an event comes. Its renderer
// is the one the program picks (auto, the default) or the one named.
// usage: moa_static_peer WIDTH HEIGHT INTERVAL_MS [software|accelerated|auto] [X Y W H]
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/peer/PeerRenderer.h"

int main(int argc, char** argv) {
  if (argc < 4 || (argc > 5 && argc != 9)) {
    std::fprintf(stderr,
                 "usage: moa_static_peer WIDTH HEIGHT INTERVAL_MS [software|accelerated|auto] [X Y W H]\n");
    return 2;
  }
  int width = std::atoi(argv[1]), height = std::atoi(argv[2]), interval = std::atoi(argv[3]);
  if (width <= 0 || height <= 0 || interval < 0 || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Rect region{0, 0, width, height};
  if (argc == 9)
    region = SDL_Rect{std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]), std::atoi(argv[8])};
  SDL_Rect all{0, 0, width, height};
  if (!SDL_IntersectRect(&region, &all, &region)) return 2;
  const moa::host::RendererPlan choice = moa::peer::rendererFor(argc > 4 ? argv[4] : "auto");
  SDL_Window* w = SDL_CreateWindow("peer", 0, 0, width, height, SDL_WINDOW_SHOWN);
  SDL_Renderer* r = w ? moa::peer::createRenderer(w, choice) : nullptr;
  SDL_Texture* t =
      r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height) : nullptr;
  if (!t) return 1;
  SDL_RendererInfo info{};
  // The software renderer keeps what it presented, so a region is copied alone, as the program does; an
  // OpenGL window's back buffer is not kept, and the whole texture goes each frame.
  const bool keepsOutput = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  uint32_t frame = 0;
  auto present = [&](const SDL_Rect& area) {
    void* px = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, &area, &px, &pitch) != 0) return;
    // New pixels over the area: a flat colour that changes each time.
    uint32_t c = 0xFF000000u | ((frame * 40u) & 0xFFu) << 16 | 0x6040u;
    for (int y = 0; y < area.h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(px) + static_cast<std::ptrdiff_t>(y) * pitch);
      for (int x = 0; x < area.w; ++x) row[x] = c;
    }
    SDL_UnlockTexture(t);
    if (keepsOutput) {
      SDL_RenderCopy(r, t, &area, &area);
    } else {
      SDL_RenderCopy(r, t, nullptr, nullptr);
    }
    SDL_RenderPresent(r);
    ++frame;
  };
  present(all);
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
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) present(all);
      continue;
    }
    if (interval > 0 && SDL_TICKS_PASSED(SDL_GetTicks(), next)) {
      present(region);
      next += static_cast<Uint32>(interval);
    }
  }
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
