// Decoding a 1920 x 1080 JPEG into pixel data, interleaved against its floor: TurboJPEG decoding the same
// bytes directly into a fresh BGRA buffer of the picture's size.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "PeerRatio.h"
#include "platform/io/ImageDecoder.h"

namespace {
namespace fs = std::filesystem;

fs::path gFile;
std::vector<uint8_t> gBytes;

bool makeFixture() {
  gFile = fs::temp_directory_path() / ("moa-bench-jpeg-" + std::to_string(getpid()) + ".jpg");
  // A gradient with noise over it: photographic enough that the entropy decoder does real work.
  std::string cmd =
      "convert -size 1920x1080 gradient:'#3050c0-#f0c040' -attenuate 0.6 +noise Gaussian "
      "-quality 90 -sampling-factor 2x2 '" +
      gFile.string() + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  std::ifstream in(gFile, std::ios::binary);
  gBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !gBytes.empty();
}

double decodeOnce() {
  return moa::bench::timeMs([] {
    auto bmp = platform::decodeImage(gBytes);
    benchmark::DoNotOptimize(bmp->pixels());
  });
}

// The floor: header, a buffer of the picture's size, one TurboJPEG decode into it.
double turboOnce() {
  return moa::bench::timeMs([] {
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, cs = 0;
    tjDecompressHeader3(tj, gBytes.data(), gBytes.size(), &w, &h, &sub, &cs);
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
    tjDecompress2(tj, gBytes.data(), gBytes.size(), reinterpret_cast<unsigned char*>(pixels.data()), w, 0, h,
                  TJPF_BGRA, 0);
    benchmark::DoNotOptimize(pixels.data());
    tjDestroy(tj);
  });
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

  std::printf("\n1920 x 1080 JPEG of %zu bytes, side by side, interleaved\n", gBytes.size());
  moa::bench::interleave(15, decodeOnce, turboOnce).print("decodeImage / TurboJPEG", "TurboJPEG");
  fs::remove(gFile);
  benchmark::Shutdown();
  return 0;
}
