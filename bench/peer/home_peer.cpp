// The peak-memory peer of the road to the home: a program that loads what the application must load for
// it and no more. It links the application's own libraries (SDL2, SDL2_ttf with FreeType, harfbuzz and
// glib, X11, curl, sqlite, OpenAL, libsndfile, libmpg123, libzip, pugixml, libjpeg, libpng, zlib) and
// calls into each, opens both of the application's fonts as its font library does, and holds one decoded
// 1920 x 1080 frame: the home the program drew, decoded from the PNG it wrote and written again as PNG the
// way the program writes its shots.
// usage: moa_home_peer HOME.png OUT.png
#include <AL/al.h>
#include <SDL.h>
#include <SDL_ttf.h>
#include <X11/Xlib.h>
#include <curl/curl.h>
#include <jpeglib.h>
#include <mpg123.h>
#include <png.h>
#include <sndfile.h>
#include <sqlite3.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <pugixml.hpp>
#include <vector>

#include "platform/render/FontLibrary.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: moa_home_peer HOME.png OUT.png\n");
    return 2;
  }
  // One call into each library, so that each is linked and loaded as in the application.
  SDL_version v;
  SDL_GetVersion(&v);
  jpeg_error_mgr jerr;
  jpeg_std_error(&jerr);
  pugi::xml_document xml;
  if (!curl_version_info(CURLVERSION_NOW) || !sqlite3_libversion() || !sf_version_string() ||
      png_access_version_number() == 0 || !zlibVersion() || !zip_libzip_version() ||
      !mpg123_plain_strerror(MPG123_OK) || !xml.load_string("<a/>") || XInitThreads() == 0) {
    return 1;
  }
  (void)alGetError();

  // Both fonts, opened as the font library opens them.
  if (TTF_Init() != 0) return 1;
  TTF_Font* regular = TTF_OpenFont(platform::FontLibrary::kRegularFont, 16);
  TTF_Font* bold = TTF_OpenFont(platform::FontLibrary::kBoldFont, 16);
  if (!regular || !bold) return 1;

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) return 1;
  image.format = PNG_FORMAT_BGRA;
  if (image.width != 1920 || image.height != 1080) return 1;
  std::vector<uint32_t> frame(std::size_t{1920} * 1080);
  if (!png_image_finish_read(&image, nullptr, frame.data(), 0, nullptr)) return 1;
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = image.width;
  out.height = image.height;
  out.format = PNG_FORMAT_BGRA;
  out.flags = PNG_IMAGE_FLAG_FAST;  // as the application's screenshots
  const bool written = png_image_write_to_file(&out, argv[2], 0, frame.data(), 0, nullptr) != 0;

  TTF_CloseFont(bold);
  TTF_CloseFont(regular);
  TTF_Quit();
  return written ? 0 : 1;
}
