// Image archive bytes through the archive loader the reader runs: read as a book's file, decoded on the
// worker threads, delivered on the loop. The first byte picks the book's pages (2 to 5 pages of 1 or 2
// pictures); the rest is the archive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RSC/RbookIMG.h"
#include "platform/io/AssetFiles.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Loop.h"
#include "platform/time/WorkerPool.h"

namespace {

// An asset root of the run's own, whose books/F.IMG each input overwrites.
class FuzzRoot {
 public:
  FuzzRoot() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "moa-fuzz-books-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    dir_ = tmpl;
    std::filesystem::create_directories(dir_ / "books");
    platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(dir_));
  }
  ~FuzzRoot() {
    platform::AssetFiles::setCurrent(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void write(const uint8_t* data, size_t size) const {
    std::ofstream out(dir_ / "books" / "F.IMG", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setLevel(platform::log::Level::Off);
  if (size < 1) return 0;
  static FuzzRoot root;
  root.write(data + 1, size - 1);
  const unsigned shape = data[0];
  auto pages = std::make_shared<moa::BookPages>(2 + (shape & 3));
  for (size_t i = 0; i < pages->size(); ++i) {
    (*pages)[i].idx = static_cast<int>(i) + 1;
    (*pages)[i].cnt = 1 + (shape >> (2 + i) & 1);
  }
  platform::VirtualClock clock;
  platform::Loop loop(clock);
  int done = 0, failed = 0;
  moa::RbookIMG img("/assets/books/", "F", pages);
  img.load([&] { ++done; }, [&](const moa::BookError&) { ++failed; });
  while (done + failed == 0) {
    loop.runTurn();
    platform::WorkerPool::waitAllIdle();
  }
  for (int i = 0; i < 2; ++i) loop.runTurn();
  if (done + failed != 1) __builtin_trap();  // one result, once
  if (done) {
    for (const moa::BookPage& p : *pages) {
      if (p.img.size() != p.cnt || p.w <= 0 || p.h <= 0 || p.s <= 0) __builtin_trap();
      for (const auto& pic : p.img) {
        if (pic->width() > moa::BookLimits::kMaxPictureSide ||
            pic->height() > moa::BookLimits::kMaxPictureSide)
          __builtin_trap();
      }
    }
  } else {
    for (const moa::BookPage& p : *pages) {
      if (!p.img.empty()) __builtin_trap();  // a refused archive fills no page
    }
  }
  return 0;
}
