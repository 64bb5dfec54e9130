// Opening a 20-page book of 1920 x 1080 pictures through the book loaders (guide read to every picture
// decoded and the completion on the loop), interleaved against its floor: the same pictures decoded with
// libjpeg-turbo directly by as many threads as the loaders use, each picture kept; and the memory an
// open book holds next to its decoded pictures.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PeerRatio.h"
#include "RSC/RbookIMG.h"
#include "RSC/RbookXML.h"
#include "platform/io/AssetFiles.h"
#include "platform/log/Log.h"
#include "platform/time/Loop.h"
#include "platform/time/WorkerPool.h"

namespace {
namespace fs = std::filesystem;

constexpr int kPages = 20;
fs::path gRoot;
std::vector<std::vector<uint8_t>> gJpegs;

bool makeFixture() {
  gRoot = fs::temp_directory_path() / ("moa-bench-book-" + std::to_string(getpid()));
  const fs::path work = gRoot / "work";
  fs::create_directories(work);
  fs::create_directories(gRoot / "books");
  std::string files;
  for (int i = 1; i <= kPages; ++i) {
    // Photographic enough that the entropy decoder does real work; each picture its own.
    const fs::path pic = work / (std::to_string(i) + ".JPG");
    std::string cmd = "convert -size 1920x1080 gradient:'#" + std::to_string(302010 + i * 1111) +
                      "-#f0c040' -attenuate 0.5 +noise Gaussian -quality 80 -sampling-factor 2x2 '" +
                      pic.string() + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    std::ifstream in(pic, std::ios::binary);
    gJpegs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    files += " " + std::to_string(i) + ".JPG";
  }
  const fs::path archive = gRoot / "books" / "BENCH_1.IMG";
  if (std::system(("cd '" + work.string() + "' && zip -q -0 '" + archive.string() + "'" + files).c_str()) !=
      0)
    return false;
  std::ofstream guide(gRoot / "books" / "BENCH_1.XML");
  guide << "<guide><meta isbn=\"0\" all=\"1\"/>";
  for (int i = 1; i <= kPages; ++i) guide << "<page index=\"" << i << "\" images=\"1\"/>";
  guide << "</guide>";
  platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(gRoot));
  return true;
}

double ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Every picture through TurboJPEG into a buffer of its own, one after another. The pictures are kept
// until all are decoded, as an open book keeps them (a buffer freed and taken again at once would be
// served from warm memory, which a book never is).
double directOnce() {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<std::vector<uint32_t>> pictures;
  pictures.reserve(gJpegs.size());
  tjhandle tj = tjInitDecompress();
  for (const auto& jpeg : gJpegs) {
    int w = 0, h = 0, sub = 0, cs = 0;
    tjDecompressHeader3(tj, jpeg.data(), jpeg.size(), &w, &h, &sub, &cs);
    std::vector<uint32_t>& pixels = pictures.emplace_back(static_cast<size_t>(w) * h);
    tjDecompress2(tj, jpeg.data(), jpeg.size(), reinterpret_cast<unsigned char*>(pixels.data()), w, 0, h,
                  TJPF_BGRA, 0);
    benchmark::DoNotOptimize(pixels.data());
  }
  tjDestroy(tj);
  const double took = ms(t0, std::chrono::steady_clock::now());
  return took;
}

// Every picture through TurboJPEG by `threads` threads taking the next picture in turn, each picture kept
// until all are decoded.
double directParallelOnce(unsigned threads) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<std::vector<uint32_t>> pictures(gJpegs.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    tjhandle tj = tjInitDecompress();
    for (std::size_t i; (i = next++) < gJpegs.size();) {
      const auto& jpeg = gJpegs[i];
      int w = 0, h = 0, sub = 0, cs = 0;
      tjDecompressHeader3(tj, jpeg.data(), jpeg.size(), &w, &h, &sub, &cs);
      pictures[i].resize(static_cast<size_t>(w) * h);
      tjDecompress2(tj, jpeg.data(), jpeg.size(), reinterpret_cast<unsigned char*>(pictures[i].data()), w, 0,
                    h, TJPF_BGRA, 0);
      benchmark::DoNotOptimize(pictures[i].data());
    }
    tjDestroy(tj);
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  return ms(t0, std::chrono::steady_clock::now());
}

// The same with one buffer taken and freed per picture: the allocator hands back warm memory each time,
// so this is the decoder's own speed without the cost of first touching the pages of a book.
double directReuseOnce() {
  const auto t0 = std::chrono::steady_clock::now();
  tjhandle tj = tjInitDecompress();
  for (const auto& jpeg : gJpegs) {
    int w = 0, h = 0, sub = 0, cs = 0;
    tjDecompressHeader3(tj, jpeg.data(), jpeg.size(), &w, &h, &sub, &cs);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    tjDecompress2(tj, jpeg.data(), jpeg.size(), reinterpret_cast<unsigned char*>(pixels.data()), w, 0, h,
                  TJPF_BGRA, 0);
    benchmark::DoNotOptimize(pixels.data());
  }
  tjDestroy(tj);
  return ms(t0, std::chrono::steady_clock::now());
}

// A loop whose turns wait for posted completions instead of spinning.
struct WaitingLoop {
  platform::RealClock clock;
  platform::Loop loop{clock};
  std::mutex mutex;
  std::condition_variable cv;
  bool woken = false;
  WaitingLoop() {
    loop.setWakeup([this] {
      std::lock_guard<std::mutex> lock(mutex);
      woken = true;
      cv.notify_one();
    });
  }
  void runUntil(const bool& done) {
    while (!done) {
      loop.runTurn();
      if (done) break;
      std::unique_lock<std::mutex> lock(mutex);
      cv.wait_for(lock, std::chrono::milliseconds(1), [this] { return woken; });
      woken = false;
    }
  }
};

// Guide read to every picture decoded and the completion delivered on the loop. The book stays in `pages`.
double openOnce(WaitingLoop& wl, unsigned parallel, std::shared_ptr<moa::BookPages>& pages) {
  pages.reset();  // the previous book goes before the clock starts, as the direct decode's pictures do
  const auto t0 = std::chrono::steady_clock::now();
  pages = std::make_shared<moa::BookPages>();
  bool done = false;
  moa::RbookXML xml("/assets/books/", "BENCH_1", pages);
  std::shared_ptr<moa::RbookIMG> img;
  auto fail = [&](const moa::BookError& e) {
    std::cerr << e.what() << "\n";
    std::exit(1);
  };
  xml.load(
      [&](std::shared_ptr<moa::BookInfo>) {
        img = std::make_shared<moa::RbookIMG>("/assets/books/", "BENCH_1", pages);
        img->setParallelism(parallel);
        img->load([&] { done = true; }, fail);
      },
      fail);
  wl.runUntil(done);
  return ms(t0, std::chrono::steady_clock::now());
}

size_t heapInUse() {
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

void BM_DirectTurboJpeg(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(directOnce() / 1000.0);
}
BENCHMARK(BM_DirectTurboJpeg)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_OpenBook(benchmark::State& state) {
  WaitingLoop wl;
  std::shared_ptr<moa::BookPages> pages;
  for (auto _ : state)
    state.SetIterationTime(openOnce(wl, static_cast<unsigned>(state.range(0)), pages) / 1000.0);
}
BENCHMARK(BM_OpenBook)
    ->ArgName("parallel")
    ->Arg(1)
    ->Arg(platform::WorkerPool::defaultThreads())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  platform::log::setLevel(platform::log::Level::Warn);
  if (!makeFixture()) {
    std::cerr << "cannot make the book (ImageMagick's convert and zip needed)\n";
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();

  // Side by side in the same run, interleaved: the open book with N workers against N threads decoding
  // directly.
  const int runs = 9;
  const unsigned cores = platform::WorkerPool::defaultThreads();
  WaitingLoop wl;
  std::shared_ptr<moa::BookPages> pages;
  std::printf("\n%d-page book of 1920 x 1080 JPEGs, side by side, interleaved\n", kPages);
  for (unsigned n : {1u, cores}) {
    auto pair = moa::bench::interleave(
        runs, [&] { return openOnce(wl, n, pages); },
        [&] {
          pages.reset();  // the book's pictures go before the direct decode, as they do before an open
          return directParallelOnce(n);
        });
    pair.print("open book, " + std::to_string(n) + (n == 1 ? " worker" : " workers"),
               "TurboJPEG with " + std::to_string(n) + (n == 1 ? " thread" : " threads"));
  }
  std::printf("  one thread, one warm buffer reused (the decoder's own speed): %.1f ms\n",
              moa::bench::medianOf({directReuseOnce(), directReuseOnce(), directReuseOnce()}));
  pages.reset();

  // Memory: the heap an open book holds, against the raw size of its decoded pictures.
  malloc_trim(0);
  const size_t before = heapInUse();
  openOnce(wl, cores, pages);
  malloc_trim(0);
  const size_t held = heapInUse() - before;
  size_t raw = 0;
  for (const auto& page : *pages) {
    for (const auto& pic : page.img) raw += static_cast<size_t>(pic->width()) * pic->height() * 4;
  }
  std::printf("  open book holds %.1f MB for %.1f MB of decoded pictures (%.3fx)\n", held / 1e6, raw / 1e6,
              static_cast<double>(held) / raw);
  pages.reset();
  platform::AssetFiles::setCurrent(nullptr);
  fs::remove_all(gRoot);
  benchmark::Shutdown();
  return 0;
}
