// Peak memory of the two roads outside pictures take, each with a valid file and with the hostile and
// damaged inputs of the fuzz seeds: a banner downloaded from a loopback server and decoded, and a book
// archive whose second entry is the file, read by the loader the reader runs; and a book of eight large
// pages in one scan and progressive. Every case runs in a process of its own (this program again), so
// that each peak is its own; it prints the peak, the outcome and the log lines of each case.
//   bench_app_hostile_inputs              every case
//   bench_app_hostile_inputs ROAD FILE    one case (ROAD: banner, book, or book8: eight pages of FILE),
//                                         as the parent runs it
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RSC/RbookIMG.h"
#include "platform/io/AssetFiles.h"
#include "platform/log/Log.h"
#include "platform/net/curl/CurlImageDownloader.h"
#include "platform/time/Loop.h"
#include "platform/time/WorkerPool.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RealLoop.h"

namespace {
namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

long peakKb() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_maxrss;
}

int countLines(const std::string& text, const char* level) {
  int n = 0;
  for (size_t at = 0; (at = text.find(level, at)) != std::string::npos; ++at) ++n;
  return n;
}

// Downloads FILE as the banner is downloaded; prints "decoded" or "refused".
std::string banner(const fs::path& file) {
  platform::RealClock clock;
  platform::Loop loop(clock);
  moa::test::LoopbackHttpServer server;
  if (!server.start()) return "no server";
  server.addFile("/banner", readAll(file), "image/png");
  platform::CurlImageDownloader downloader(loop);
  std::string outcome;
  auto handle = downloader.download(
      server.url("/banner"), [&](platform::BitmapDataPtr) { outcome = "decoded"; },
      [&](const platform::DownloadFailure&) { outcome = "refused"; });
  if (!moa::test::runUntil(
          loop, [&] { return !outcome.empty(); }, 30000))
    return "hung";
  return outcome;
}

// Reads a book of one picture a page, these pictures in this order.
std::string book(const std::vector<fs::path>& pictures) {
  const fs::path root = fs::temp_directory_path() / ("moa-bench-hostile-" + std::to_string(getpid()));
  const fs::path work = root / "work";
  fs::create_directories(work);
  fs::create_directories(root / "books");
  std::string names;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const std::string name = std::to_string(i + 1) + ".JPG";
    fs::copy_file(pictures[i], work / name, fs::copy_options::overwrite_existing);
    names += " " + name;
  }
  const std::string zip = "cd '" + work.string() + "' && zip -q -0 '" + (root / "books/B.IMG").string() +
                          "'" + names + " >/dev/null";
  std::string outcome;
  if (std::system(zip.c_str()) != 0) {
    outcome = "no zip";
  } else {
    platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(root));
    platform::VirtualClock clock;
    platform::Loop loop(clock);
    auto pages = std::make_shared<moa::BookPages>(pictures.size());
    for (size_t i = 0; i < pages->size(); ++i) {
      (*pages)[i].idx = static_cast<int>(i) + 1;
      (*pages)[i].cnt = 1;
    }
    moa::RbookIMG img("/assets/books/", "B", pages);
    img.load([&] { outcome = "decoded"; }, [&](const moa::BookError&) { outcome = "refused"; });
    while (outcome.empty()) {
      loop.runTurn();
      platform::WorkerPool::waitAllIdle();
    }
    platform::AssetFiles::setCurrent(nullptr);
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  return outcome;
}

// Runs one case in a child process, prints its line and gives its peak in MB.
double runCase(const char* self, const std::string& road, const fs::path& file) {
  const std::string out =
      (fs::temp_directory_path() / ("moa-bench-hostile-" + std::to_string(getpid()) + ".txt"));
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(out.c_str(), "w", stdout)) _exit(3);
    execl("/proc/self/exe", self, road.c_str(), file.c_str(), static_cast<char*>(nullptr));
    _exit(4);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  std::string line = readAll(out);
  fs::remove(out);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
  std::printf("  %-6s %-38s peak %7.1f MB  %s%s\n", road.c_str(), file.filename().c_str(), peak, line.c_str(),
              WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "  (exited badly)");
  return peak;
}

// Eight 4096 x 4096 pages of one smooth picture (a few hundred KB a page), in one scan and progressive, as
// YCbCr 4:4:4 and as CMYK; each progressive book is set against the same pages in one scan.
void eightPages(const char* self, const fs::path& work) {
  const std::string src = (work / "page.ppm").string();
  struct Coding {
    const char* file;
    std::string make;
  } const codings[] = {
      {"page-444.jpg", "cjpeg -sample 1x1 -quality 75"},
      {"page-444-progressive.jpg", "cjpeg -sample 1x1 -quality 75 -progressive"},
      {"page-cmyk.jpg", "convert ppm:- -colorspace CMYK -quality 75 jpg:-"},
      {"page-cmyk-progressive.jpg", "convert ppm:- -colorspace CMYK -quality 75 -interlace JPEG jpg:-"},
  };
  std::string make = "convert -seed 5 -size 64x64 plasma:fractal -resize 4096x4096! '" + src + "'";
  for (const Coding& c : codings)
    make += " && " + c.make + " < '" + src + "' > '" + (work / c.file).string() + "'";
  if (std::system((make + " 2>/dev/null").c_str()) != 0) {
    std::fprintf(stderr, "bench: the 4096 x 4096 pages could not be made\n");
    return;
  }
  std::printf("Peak memory of a book of eight 4096 x 4096 pages, a process each:\n");
  double oneScan = 0;
  for (const Coding& c : codings) {
    const double peak = runCase(self, "book8", work / c.file);
    if (std::string(c.file).find("progressive") == std::string::npos) {
      oneScan = peak;
    } else if (oneScan > 0) {
      std::printf("    progressive / one scan: %.2f\n", peak / oneScan);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path seeds = fs::path(MOA_SOURCE_DIR) / "tests/fuzz/seeds";
  if (argc == 3) {
    std::string logs;
    platform::log::captureInto(&logs, false);
    const std::string road = argv[1];
    const long before = peakKb();
    const std::string outcome = road == "banner"  ? banner(argv[2])
                                : road == "book8" ? book(std::vector<fs::path>(8, argv[2]))
                                                  : book({seeds / "image/red-4x4.jpg", argv[2]});
    platform::log::captureInto(nullptr);
    std::printf("%s, %d error and %d warning lines (peak before the road %.1f MB)\n", outcome.c_str(),
                countLines(logs, "[error]"), countLines(logs, "[warn]"),
                static_cast<double>(before) / 1024.0);
    return 0;
  }
  // The valid counterparts: a PNG of the size the hostile header names, and JPEGs as the damaged ones.
  const fs::path work = fs::temp_directory_path() / ("moa-bench-hostile-valid-" + std::to_string(getpid()));
  fs::create_directories(work);
  const std::string make =
      "convert -size 640x360 plasma: -alpha set PNG32:'" + (work / "valid-640x360.png").string() +
      "' && convert -size 152x25 gradient:red-blue -quality 40 '" + (work / "valid-152x25.jpg").string() +
      "' && convert -size 64x48 plasma: -quality 80 '" + (work / "valid-64x48.jpg").string() + "'";
  if (std::system(make.c_str()) != 0) {
    std::fprintf(stderr, "bench: convert failed\n");
    return 1;
  }
  const std::vector<fs::path> files = {
      work / "valid-640x360.png",
      seeds / "image/text-chunk-1.6gb.png",
      work / "valid-152x25.jpg",
      seeds / "image/sos-then-undefined-huffman.jpg",
      work / "valid-64x48.jpg",
      seeds / "image/truncated-scan.jpg",
      seeds / "image/extraneous-bytes.jpg",
      seeds / "image/arith-cut-in-scan.jpg",
      seeds / "image/arith-progressive-cut-in-last-scan.jpg",
      seeds / "image/progressive-cut-at-scan.jpg",
      seeds / "image/scans-600.jpg",
  };
  std::printf("Peak memory of a road, a process each:\n");
  for (const char* road : {"banner", "book"}) {
    for (const fs::path& f : files) runCase(argv[0], road, f);
  }
  eightPages(argv[0], work);
  std::error_code ec;
  fs::remove_all(work, ec);
  return 0;
}
