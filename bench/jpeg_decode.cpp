// Decoding a 1920 x 1080 JPEG into pixel data, against the djpeg command on the same file.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/io/ImageDecoder.h"

namespace {
namespace fs = std::filesystem;

fs::path gFile;
fs::path gTiny;  // an 8 x 8 JPEG: djpeg on it is the cost of starting the process
std::vector<uint8_t> gBytes;

bool makeFixture() {
  gFile = fs::temp_directory_path() / ("moa-bench-jpeg-" + std::to_string(getpid()) + ".jpg");
  // A gradient with noise over it: photographic enough that the entropy decoder does real work.
  std::string cmd =
      "convert -size 1920x1080 gradient:'#3050c0-#f0c040' -attenuate 0.6 +noise Gaussian "
      "-quality 90 -sampling-factor 2x2 '" +
      gFile.string() + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  gTiny = fs::temp_directory_path() / ("moa-bench-tiny-" + std::to_string(getpid()) + ".jpg");
  if (std::system(("convert -size 8x8 xc:gray '" + gTiny.string() + "' >/dev/null 2>&1").c_str()) != 0)
    return false;
  std::ifstream in(gFile, std::ios::binary);
  gBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !gBytes.empty();
}

double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Wall time of `djpeg -outfile /dev/null <file>`, process start included, in milliseconds.
double djpegOnce(const fs::path& file) {
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execlp("djpeg", "djpeg", "-outfile", "/dev/null", file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  auto t1 = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double decodeOnce() {
  auto t0 = std::chrono::steady_clock::now();
  auto bmp = platform::decodeImage(gBytes);
  benchmark::DoNotOptimize(bmp->pixels());
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_DecodeJpeg1080p(benchmark::State& state) {
  for (auto _ : state) {
    auto bmp = platform::decodeImage(gBytes);
    benchmark::DoNotOptimize(bmp->pixels());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(gBytes.size()));
  state.counters["pixels"] = 1920.0 * 1080.0;
}
BENCHMARK(BM_DecodeJpeg1080p)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!makeFixture()) {
    std::cerr << "cannot make the 1920 x 1080 JPEG (ImageMagick's convert missing?)\n";
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();

  // Side by side in the same run: our decode and djpeg, each the median of the same number of runs.
  const int runs = 15;
  std::vector<double> ours, theirs, startup;
  for (int i = 0; i < runs; ++i) ours.push_back(decodeOnce());
  bool haveDjpeg = std::system("command -v djpeg >/dev/null 2>&1") == 0;
  for (int i = 0; haveDjpeg && i < runs; ++i) {
    double t = djpegOnce(gFile);
    double s = djpegOnce(gTiny);
    if (t < 0 || s < 0) {
      haveDjpeg = false;
      break;
    }
    theirs.push_back(t);
    startup.push_back(s);
  }
  double mine = medianOf(ours);
  std::printf("\n1920 x 1080 JPEG of %zu bytes, median of %d runs\n", gBytes.size(), runs);
  std::printf("  decodeImage -> BitmapData: %.2f ms\n", mine);
  if (haveDjpeg) {
    double dj = medianOf(theirs);
    std::printf("  djpeg -outfile /dev/null:  %.2f ms (process start included)\n", dj);
    double start = medianOf(startup);
    std::printf("  djpeg on an 8 x 8 JPEG:    %.2f ms (about its start-up)\n", start);
    std::printf("  ratio decodeImage / djpeg: %.2f (%.2f against djpeg less its start-up)\n", mine / dj,
                dj > start ? mine / (dj - start) : 0.0);
  } else {
    std::printf("  djpeg not available: no ratio\n");
  }
  fs::remove(gFile);
  fs::remove(gTiny);
  benchmark::Shutdown();
  return 0;
}
