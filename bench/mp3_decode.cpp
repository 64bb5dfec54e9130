// MP3 decoding speed: a 3-minute track made with sox and lame at start, decoded from a file and from
// memory; "x_realtime" is seconds of sound decoded per second of wall time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sound/SoundData.h"

namespace {

constexpr double kSeconds = 180.0;

struct Track {
  std::string path;
  std::vector<uint8_t> bytes;
  bool ok = false;
};

std::filesystem::path benchDir() {
  static std::filesystem::path dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "moa-bench-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    return std::filesystem::path(mkdtemp(buf.data()) ? buf.data() : "/tmp");
  }();
  return dir;
}

// A 3-minute two-tone track at the given rate, channels and bit rate.
const Track& track(int rate, int channels, int kbps) {
  static std::vector<std::pair<std::string, Track>> made;
  std::string key = std::to_string(rate) + "-" + std::to_string(channels) + "-" + std::to_string(kbps);
  for (auto& [k, t] : made) {
    if (k == key) return t;
  }
  Track t;
  auto wav = benchDir() / (key + ".wav");
  auto mp3 = benchDir() / (key + ".mp3");
  std::string cmd = "sox -q -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 '" +
                    wav.string() + "' synth " + std::to_string(kSeconds) +
                    " sine 440 sine 660 vol 0.4 && lame --quiet -b " + std::to_string(kbps) + " '" +
                    wav.string() + "' '" + mp3.string() + "'";
  if (std::system(cmd.c_str()) == 0) {
    t.path = mp3.string();
    std::ifstream in(mp3, std::ios::binary);
    t.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    t.ok = !t.bytes.empty();
  }
  std::error_code ec;
  std::filesystem::remove(wav, ec);
  made.emplace_back(key, std::move(t));
  return made.back().second;
}

// Decodes the track of the state's arguments (rate, channels, kbit/s) with `decode` on each turn.
template <class Decode>
void decodeTurns(benchmark::State& state, Decode decode) {
  const Track& t = track(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                         static_cast<int>(state.range(2)));
  if (!t.ok) {
    state.SkipWithError("sox and lame are needed to make the track");
    return;
  }
  double decoded = 0;
  for (auto _ : state) {
    auto data = decode(t);
    if (!data) {
      state.SkipWithError("decode failed");
      return;
    }
    decoded += data->durationMs();
    benchmark::DoNotOptimize(data->samples().data());
  }
  state.counters["x_realtime"] = benchmark::Counter(decoded / 1000.0, benchmark::Counter::kIsRate);
}

void BM_DecodeFile(benchmark::State& state) {
  decodeTurns(state, [](const Track& t) { return platform::SoundData::decodeFile(t.path); });
}

void BM_DecodeMemory(benchmark::State& state) {
  decodeTurns(state, [](const Track& t) {
    return platform::SoundData::decodeBytes(t.bytes.data(), t.bytes.size(), "track");
  });
}

// rate, channels, kbit/s: music-like stereo and narration-like mono.
BENCHMARK(BM_DecodeFile)
    ->Args({44100, 2, 128})
    ->Args({22050, 1, 64})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_DecodeMemory)
    ->Args({44100, 2, 128})
    ->Args({22050, 1, 64})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(benchDir(), ec);
  return 0;
}
