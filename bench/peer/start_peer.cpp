// The headless and desktop start benchmarks' peer: a program linking only the core libraries the application
// needs (SDL, curl, sqlite, OpenAL, libsndfile, TurboJPEG, libpng), doing the least work of a start: the
// frame the program shows (its pixels read from a raw BGRA file the benchmark wrote) written as PNG the way
// the program writes its shots, or with --window one frame shown in a window through the renderer the program
// picks (--renderer-kind prints which, so that the choice is made before the peer is timed).
// usage: moa_start_peer FRAME.bgra OUT.png | moa_start_peer --window [software|accelerated|auto]
//        | moa_start_peer --renderer-kind
#include <AL/al.h>
#include <SDL.h>
#include <curl/curl.h>
#include <png.h>
#include <sndfile.h>
#include <sqlite3.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/peer/PeerRenderer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(
        stderr,
        "usage: moa_start_peer FRAME.bgra OUT.png | moa_start_peer --window [software|accelerated|auto] | "
        "moa_start_peer --renderer-kind\n");
    return 2;
  }
  // One call into each library, so that each is linked and loaded as in the application.
  SDL_version v;
  SDL_GetVersion(&v);
  curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
  tjhandle tj = tjInitDecompress();
  tjDestroy(tj);
  if (!curl || !sqlite3_libversion() || !sf_version_string() || png_access_version_number() == 0) return 1;
  (void)alGetError();

  if (std::strcmp(argv[1], "--renderer-kind") == 0) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    std::printf("%s\n", moa::peer::rendererFor("auto").software ? "software" : "accelerated");
    SDL_Quit();
    return 0;
  }
  if (std::strcmp(argv[1], "--window") == 0) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    const auto renderer = moa::peer::rendererFor(argc > 2 ? argv[2] : "auto");
    SDL_Window* w = SDL_CreateWindow("peer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280, 720,
                                     SDL_WINDOW_SHOWN);
    SDL_Renderer* r = w ? moa::peer::createRenderer(w, renderer) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 30, 60, 90, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
  }
  if (argc < 3) return 2;
  const int width = 1920, height = 1080;
  std::vector<uint32_t> frame(static_cast<std::size_t>(width) * height);
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) return 1;
  const std::size_t got = std::fread(frame.data(), sizeof(uint32_t), frame.size(), in);
  std::fclose(in);
  if (got != frame.size()) return 1;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_BGRA;
  image.flags = PNG_IMAGE_FLAG_FAST;  // as the application's screenshots
  return png_image_write_to_file(&image, argv[2], 0, frame.data(), 0, nullptr) ? 0 : 1;
}
