// Image archive bytes through the archive reader. The first byte picks the book's pages (2 to 5 pages of
// 1 or 2 pictures); the rest is the archive.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "RSC/RbookIMG.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setLevel(platform::log::Level::Off);
  if (size < 1) return 0;
  const unsigned shape = data[0];
  moa::BookPages pages(2 + (shape & 3));
  for (size_t i = 0; i < pages.size(); ++i) {
    pages[i].idx = static_cast<int>(i) + 1;
    pages[i].cnt = 1 + (shape >> (2 + i) & 1);
  }
  try {
    moa::RbookIMG::decodeInto(std::vector<uint8_t>(data + 1, data + size), pages, "fuzz.IMG");
    for (const moa::BookPage& p : pages) {
      if (p.img.size() != p.cnt || p.w <= 0 || p.h <= 0 || p.s <= 0) __builtin_trap();
      for (const auto& img : p.img) {
        if (img->width() > moa::BookLimits::kMaxPictureSide ||
            img->height() > moa::BookLimits::kMaxPictureSide)
          __builtin_trap();
      }
    }
  } catch (const moa::BookError&) {
    for (const moa::BookPage& p : pages) {
      if (!p.img.empty()) __builtin_trap();  // a refused archive fills no page
    }
  }
  return 0;
}
