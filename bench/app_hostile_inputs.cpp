// Peak memory of the two roads outside pictures take, each with a valid file and with the hostile and
// damaged inputs of the fuzz seeds: a banner downloaded from a loopback server and decoded, and a book
// archive whose second entry is the file, read by the loader the reader runs. Every case runs in a
// process of its own (this program again), so that each peak is its own; it prints the peak, the
// outcome and the log lines of each case.
//   bench_app_hostile_inputs              every case
//   bench_app_hostile_inputs ROAD FILE    one case (ROAD: banner or book), as the parent runs it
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

// Reads a two-page book whose first picture is a valid JPEG and whose second is FILE.
std::string book(const fs::path& file, const fs::path& firstPicture) {
  const fs::path root = fs::temp_directory_path() / ("moa-bench-hostile-" + std::to_string(getpid()));
  const fs::path work = root / "work";
  fs::create_directories(work);
  fs::create_directories(root / "books");
  fs::copy_file(firstPicture, work / "1.JPG", fs::copy_options::overwrite_existing);
  fs::copy_file(file, work / "2.JPG", fs::copy_options::overwrite_existing);
  const std::string zip = "cd '" + work.string() + "' && zip -q -0 '" + (root / "books/B.IMG").string() +
                          "' 1.JPG 2.JPG >/dev/null";
  std::string outcome;
  if (std::system(zip.c_str()) != 0) {
    outcome = "no zip";
  } else {
    platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(root));
    platform::VirtualClock clock;
    platform::Loop loop(clock);
    auto pages = std::make_shared<moa::BookPages>(2);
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

// Runs one case in a child process and prints its line.
void runCase(const char* self, const std::string& road, const fs::path& file) {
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
  std::printf("  %-6s %-34s peak %7.1f MB  %s%s\n", road.c_str(), file.filename().c_str(),
              static_cast<double>(usage.ru_maxrss) / 1024.0, line.c_str(),
              WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "  (exited badly)");
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path seeds = fs::path(MOA_SOURCE_DIR) / "tests/fuzz/seeds";
  if (argc == 3) {
    std::string logs;
    platform::log::captureInto(&logs, false);
    const std::string road = argv[1];
    const long before = peakKb();
    const std::string outcome =
        road == "banner" ? banner(argv[2]) : book(argv[2], seeds / "image/red-4x4.jpg");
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
  };
  std::printf("Peak memory of a road, a process each:\n");
  for (const char* road : {"banner", "book"}) {
    for (const fs::path& f : files) runCase(argv[0], road, f);
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  return 0;
}
