// MP3 decoding speed: a 3-minute track made with sox and lame at start, decoded from a file and from
// memory; "x_realtime" is seconds of sound decoded per second of wall time. Then, interleaved, each
// decode against its peer: libmpg123 directly on the same file (or the same bytes), 16-bit samples
// gathered into one buffer, which is the floor of the same work.
#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PeerRatio.h"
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

// The peer: libmpg123 on the file (`path`) or on the bytes, every sample gathered as 16-bit integers.
std::size_t directDecode(const Track& t, bool fromFile) {
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) return 0;
  mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_format_none(mh);
  const long* rates = nullptr;
  std::size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (std::size_t i = 0; i < rateCount; ++i)
    mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  bool open = fromFile ? mpg123_open(mh, t.path.c_str()) == MPG123_OK
                       : mpg123_open_feed(mh) == MPG123_OK && mpg123_feed(mh, t.bytes.data(), t.bytes.size()) == MPG123_OK;
  std::vector<int16_t> out;
  std::vector<unsigned char> chunk(64 * 1024);
  while (open) {
    std::size_t got = 0;
    const int rc = mpg123_read(mh, chunk.data(), chunk.size(), &got);
    const auto* samples = reinterpret_cast<const int16_t*>(chunk.data());
    out.insert(out.end(), samples, samples + got / sizeof(int16_t));
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) break;
  }
  mpg123_close(mh);
  mpg123_delete(mh);
  benchmark::DoNotOptimize(out.data());
  return out.size();
}

void compareWithLibmpg123() {
  mpg123_init();
  const int cases[][3] = {{44100, 2, 128}, {22050, 1, 64}};
  for (const auto& c : cases) {
    const Track& t = track(c[0], c[1], c[2]);
    if (!t.ok) {
      std::printf("sox and lame are needed to make the track: no comparison\n");
      return;
    }
    const std::string what = std::to_string(c[0]) + " Hz, " + std::to_string(c[1]) + " ch, " +
                             std::to_string(c[2]) + " kbit/s";
    for (bool fromFile : {true, false}) {
      auto runs = moa::bench::interleave(
          9,
          [&] {
            return moa::bench::timeMs([&] {
              auto data = fromFile ? platform::SoundData::decodeFile(t.path)
                                   : platform::SoundData::decodeBytes(t.bytes.data(), t.bytes.size(), "track");
              benchmark::DoNotOptimize(data.get());
            });
          },
          [&] { return moa::bench::timeMs([&] { directDecode(t, fromFile); }); });
      runs.print(std::string(fromFile ? "decode file, " : "decode memory, ") + what, "libmpg123");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rc = moa::bench::benchMain(argc, argv, "ours / direct libmpg123, min / median / max of 9 pairs", [] {
    compareWithLibmpg123();
  });
  std::error_code ec;
  std::filesystem::remove_all(benchDir(), ec);
  return rc;
}
