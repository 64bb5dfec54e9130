#include "platform/sound/SoundData.h"

#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

namespace platform {
namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Reads every frame of an open file as 16-bit PCM; more than two channels keep the first two.
std::shared_ptr<const SoundData> readAll(SNDFILE* file, const SF_INFO& info, const std::string& name,
                                         std::string* error, double maxMs = 0) {
  if (info.channels < 1 || info.samplerate < 1) {
    setError(error, name + ": no audio in it");
    return nullptr;
  }
  const int64_t maxFrames = maxMs > 0 ? static_cast<int64_t>(maxMs * info.samplerate / 1000.0) : 0;
  auto tooLong = [&] {
    setError(error, name + ": longer than " + std::to_string(static_cast<int64_t>(maxMs)) + " ms");
    return nullptr;
  };
  if (maxFrames > 0 && info.frames > maxFrames) return tooLong();
  const int inChannels = info.channels;
  const int outChannels = std::min(inChannels, 2);
  std::vector<int16_t> out;
  if (info.frames > 0 && info.frames < (int64_t{1} << 31))
    out.reserve(static_cast<size_t>(info.frames) * outChannels);
  // Decoded MP3 can overshoot full scale: clip instead of wrapping around.
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  constexpr sf_count_t kChunk = 8192;
  std::vector<int16_t> chunk(static_cast<size_t>(kChunk) * inChannels);
  for (;;) {
    sf_count_t got = sf_readf_short(file, chunk.data(), kChunk);
    if (got <= 0) break;
    if (maxFrames > 0 && static_cast<int64_t>(out.size() / outChannels) + got > maxFrames) return tooLong();
    if (inChannels == outChannels) {
      out.insert(out.end(), chunk.begin(), chunk.begin() + got * inChannels);
    } else {
      for (sf_count_t f = 0; f < got; ++f) {
        out.push_back(chunk[f * inChannels]);
        out.push_back(chunk[f * inChannels + 1]);
      }
    }
  }
  int err = sf_error(file);
  if (err != SF_ERR_NO_ERROR) {
    setError(error, name + ": decode failed: " + sf_error_number(err));
    return nullptr;
  }
  return std::make_shared<SoundData>(std::move(out), info.samplerate, outChannels, name);
}

// Whether the bytes start like an MP3 stream: an ID3v2 tag or an MPEG audio frame header.
bool looksLikeMp3(const unsigned char* d, size_t n) {
  if (n >= 3 && d[0] == 'I' && d[1] == 'D' && d[2] == '3') return true;
  return n >= 2 && d[0] == 0xFF && (d[1] & 0xE0) == 0xE0 && (d[1] & 0x06) != 0;
}

// MP3 goes through libmpg123 itself: it decodes every frame to the end of the stream, where libsndfile
// stops at a length guessed from the first frame when a VBR stream has no Xing header.
std::shared_ptr<const SoundData> decodeMp3(const unsigned char* data, size_t size, const std::string& name,
                                           std::string* error, double maxMs) {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) {
    setError(error, name + ": no MP3 decoder: " + mpg123_plain_strerror(err));
    return nullptr;
  }
  struct Close {
    mpg123_handle* h;
    ~Close() {
      mpg123_close(h);
      mpg123_delete(h);
    }
  } closer{mh};
  mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open_feed(mh) != MPG123_OK || mpg123_feed(mh, data, size) != MPG123_OK) {
    setError(error, name + ": cannot decode: " + mpg123_strerror(mh));
    return nullptr;
  }
  long rate = 0;
  int channels = 0;
  std::vector<int16_t> out;
  std::vector<unsigned char> chunk(32768);
  for (;;) {
    size_t got = 0;
    const int rc = mpg123_read(mh, chunk.data(), chunk.size(), &got);
    if (rc == MPG123_NEW_FORMAT) {
      int encoding = 0;
      long newRate = 0;
      int newChannels = 0;
      mpg123_getformat(mh, &newRate, &newChannels, &encoding);
      if ((rate != 0 && (newRate != rate || newChannels != channels)) || newChannels < 1 || newChannels > 2) {
        setError(error, name + ": the stream changes its format");
        return nullptr;
      }
      rate = newRate;
      channels = newChannels;
    }
    if (got > 0 && channels > 0) {
      const auto* samples = reinterpret_cast<const int16_t*>(chunk.data());
      out.insert(out.end(), samples, samples + got / sizeof(int16_t));
      if (maxMs > 0 && static_cast<double>(out.size() / channels) * 1000.0 / rate > maxMs) {
        setError(error, name + ": longer than " + std::to_string(static_cast<int64_t>(maxMs)) + " ms");
        return nullptr;
      }
    }
    if (rc == MPG123_NEED_MORE || rc == MPG123_DONE) break;
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
      setError(error, name + ": decode failed: " + mpg123_strerror(mh));
      return nullptr;
    }
  }
  if (rate <= 0 || channels <= 0 || out.empty()) {
    setError(error, name + ": no audio in it");
    return nullptr;
  }
  out.resize(out.size() / channels * channels);
  return std::make_shared<SoundData>(std::move(out), static_cast<int>(rate), channels, name);
}

// The bytes that sf_open_virtual reads from.
struct MemoryReader {
  const unsigned char* data;
  sf_count_t size;
  sf_count_t pos;
};

sf_count_t memLength(void* user) {
  return static_cast<MemoryReader*>(user)->size;
}

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<MemoryReader*>(user);
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : m->size;
  sf_count_t next = base + offset;
  if (next < 0 || next > m->size) return -1;
  m->pos = next;
  return m->pos;
}

sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
  auto* m = static_cast<MemoryReader*>(user);
  sf_count_t n = std::max<sf_count_t>(0, std::min(count, m->size - m->pos));
  if (n > 0) std::memcpy(ptr, m->data + m->pos, static_cast<size_t>(n));
  m->pos += n;
  return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t memTell(void* user) {
  return static_cast<MemoryReader*>(user)->pos;
}

}  // namespace

SoundData::SoundData(std::vector<int16_t> samples, int sampleRate, int channels, std::string name)
    : samples_(std::move(samples)),
      rate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      name_(std::move(name)) {
  frames_ = static_cast<int64_t>(samples_.size() / static_cast<size_t>(channels_));
  samples_.resize(static_cast<size_t>(frames_) * channels_);
}

std::shared_ptr<const SoundData> SoundData::decodeFile(const std::string& path, std::string* error) {
  {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[4] = {};
    if (in.read(reinterpret_cast<char*>(head), sizeof head) && looksLikeMp3(head, sizeof head)) {
      in.seekg(0);
      std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
      return decodeMp3(bytes.data(), bytes.size(), path, error, 0);
    }
  }
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    setError(error, path + ": cannot open: " + sf_strerror(nullptr));
    return nullptr;
  }
  auto data = readAll(file, info, path, error);
  sf_close(file);
  return data;
}

std::shared_ptr<const SoundData> SoundData::decodeBytes(const void* bytes, std::size_t size,
                                                        const std::string& name, std::string* error,
                                                        double maxMs) {
  if (!bytes || size == 0) {
    setError(error, name + ": no bytes");
    return nullptr;
  }
  if (looksLikeMp3(static_cast<const unsigned char*>(bytes), size)) {
    return decodeMp3(static_cast<const unsigned char*>(bytes), size, name, error, maxMs);
  }
  MemoryReader reader{static_cast<const unsigned char*>(bytes), static_cast<sf_count_t>(size), 0};
  SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
  if (!file) {
    setError(error, name + ": cannot decode: " + sf_strerror(nullptr));
    return nullptr;
  }
  auto data = readAll(file, info, name, error, maxMs);
  sf_close(file);
  return data;
}

std::shared_ptr<const SoundData> SoundData::tone(double ms, int sampleRate, double hz, int channels,
                                                 std::string name) {
  sampleRate = std::max(1, sampleRate);
  channels = std::clamp(channels, 1, 2);
  auto frames = static_cast<size_t>(std::llround(std::max(0.0, ms) * sampleRate / 1000.0));
  std::vector<int16_t> samples(frames * channels);
  const double step = 2.0 * M_PI * hz / sampleRate;
  for (size_t f = 0; f < frames; ++f) {
    auto v = static_cast<int16_t>(std::lround(8000.0 * std::sin(step * static_cast<double>(f))));
    for (int c = 0; c < channels; ++c) samples[f * channels + c] = v;
  }
  return std::make_shared<SoundData>(std::move(samples), sampleRate, channels, std::move(name));
}

}  // namespace platform
