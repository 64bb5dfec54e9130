/*
 * Turns WAV or MP3 bytes, or a computed sine, into interleaved 16-bit samples of one or two
 * channels. The first bytes pick the decoder: MP3 is fed to libmpg123 in one piece, while WAV goes
 * through libsndfile, which reads memory by way of the small callbacks below. Both paths check the
 * length limits while decoding and give null with a reason on failure. Success ends in the
 * SoundData constructor, which trims the samples to whole frames.
 */
#include "platform/sound/SoundData.h"

#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <mutex>

#include "platform/io/FileBytes.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// A refusal for length, with its log line: `maxMs` when the caller set one, else the memory bound.
std::nullptr_t tooLong(const std::string& name, double maxMs, std::string* error) {
  std::string text = maxMs > 0 ? name + ": longer than " + std::to_string(static_cast<int64_t>(maxMs)) + " ms"
                               : name + ": decodes to more than " + std::to_string(SoundData::kMaxSamples) +
                                     " samples";
  log::warn("sound", text, "; refused");
  setError(error, std::move(text));
  return nullptr;
}

enum class SoundFormat { Unknown, Wav, Mp3 };

// An MPEG-1, 2 or 2.5 Layer III frame header: the sync bits and no reserved field values.
bool mp3FrameAt(const uint8_t* b, size_t size, size_t at) {
  // Comparing by subtraction after the first test avoids an overflow that `at + 4` could have;
  // `at` may come from a tag's declared size and lie far beyond the data.
  if (at > size || size - at < 4) return false;
  b += at;
  // The bytes FF FB 90 pass: 0xFB has its top three bits set, version bits 3 and layer bits 1, and
  // 0x90 gives bitrate index 9 and sample rate index 0.
  return b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && ((b[1] >> 3) & 3) != 1 && ((b[1] >> 1) & 3) == 1 &&
         (b[2] >> 4) != 15 && ((b[2] >> 2) & 3) != 3;
}

// The format by the first bytes: a RIFF WAVE header, or an MP3 frame, alone or after an ID3v2 tag.
SoundFormat sniffSound(const uint8_t* b, size_t size) {
  if (size >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WAVE", 4) == 0)
    return SoundFormat::Wav;
  // Tag size bytes carry seven bits each, so a set top bit in one of them means this is no valid
  // tag.
  if (size >= 10 && std::memcmp(b, "ID3", 3) == 0 && b[3] != 0xFF && b[4] != 0xFF &&
      (b[6] | b[7] | b[8] | b[9]) < 0x80) {
    // Size bytes 00 00 02 01 mean 2 * 128 + 1 = 257, and with the 10-byte tag header the first
    // frame is looked for at offset 267.
    size_t tag = 10 + ((size_t{b[6]} << 21) | (size_t{b[7]} << 14) | (size_t{b[8]} << 7) | b[9]);
    if (b[5] & 0x10) tag += 10;  // a footer
    return mp3FrameAt(b, size, tag) ? SoundFormat::Mp3 : SoundFormat::Unknown;
  }
  return mp3FrameAt(b, size, 0) ? SoundFormat::Mp3 : SoundFormat::Unknown;
}

// Reads every frame of an open file as 16-bit PCM; more than two channels keep the first two.
std::shared_ptr<const SoundData> readAll(SNDFILE* file, const SF_INFO& info, const std::string& name,
                                         std::string* error, double maxMs = 0) {
  if (info.channels < 1 || info.samplerate < 1) {
    setError(error, name + ": no audio in it");
    return nullptr;
  }
  const int inChannels = info.channels;
  const int outChannels = std::min(inChannels, 2);
  // A limit of 1500 ms at 44100 Hz allows 66150 frames.
  const int64_t maxFrames = maxMs > 0 ? static_cast<int64_t>(maxMs * info.samplerate / 1000.0) : 0;
  // The memory bound counts samples, so stereo output gets half as many frames: 67108864 / 2 =
  // 33554432.
  const int64_t boundFrames = SoundData::kMaxSamples / outChannels;
  // The declared frame count allows a refusal before anything is decoded or reserved; the loop
  // checks again with what was really read.
  if (maxFrames > 0 && info.frames > maxFrames) return tooLong(name, maxMs, error);
  if (info.frames > boundFrames) return tooLong(name, 0, error);
  std::vector<int16_t> out;
  if (info.frames > 0) out.reserve(static_cast<size_t>(info.frames) * outChannels);
  // Decoded MP3 can overshoot full scale: clip instead of wrapping around.
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  constexpr sf_count_t kChunk = 8192;
  // Sized by the input channels, since libsndfile writes whole frames with all their channels
  // before the extra ones are dropped.
  std::vector<int16_t> chunk(static_cast<size_t>(kChunk) * inChannels);
  for (;;) {
    sf_count_t got = sf_readf_short(file, chunk.data(), kChunk);
    if (got <= 0) break;
    // Counted before the chunk is appended, so the output never grows past a limit.
    const int64_t frames = static_cast<int64_t>(out.size() / outChannels) + got;
    if (maxFrames > 0 && frames > maxFrames) return tooLong(name, maxMs, error);
    if (frames > boundFrames) return tooLong(name, 0, error);
    if (inChannels == outChannels) {
      out.insert(out.end(), chunk.begin(), chunk.begin() + got * inChannels);
    } else {
      for (sf_count_t f = 0; f < got; ++f) {
        // With six input channels, frame 2 starts at index 12, so samples 12 and 13 are kept and
        // 14 to 17 skipped.
        out.push_back(chunk[f * inChannels]);
        out.push_back(chunk[f * inChannels + 1]);
      }
    }
  }
  // A read of zero frames can mean the end or an error, and this tells them apart; after an error
  // the samples read so far are discarded.
  int err = sf_error(file);
  if (err != SF_ERR_NO_ERROR) {
    setError(error, name + ": decode failed: " + sf_error_number(err));
    return nullptr;
  }
  return std::make_shared<SoundData>(std::move(out), info.samplerate, outChannels, name);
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
  // Releases the decoder handle on every return below, including the refusals in the middle of
  // decoding.
  struct Close {
    mpg123_handle* h;
    ~Close() {
      mpg123_close(h);
      mpg123_delete(h);
    }
  } closer{mh};
  mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  // Clears the accepted output formats, then allows just signed 16-bit mono or stereo at the
  // supported rates. The loop below depends on this when it reads the chunk as int16_t.
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  // The whole input is fed at once, so a later request for more data means the stream has ended.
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
      // The first format report sets rate and channels, and a repeat of the same values is
      // accepted. A different one is refused because a SoundData has a single rate and channel
      // count for all its samples.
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
      // For example, 88200 stereo samples at 44100 Hz are 44100 frames, or 1000 ms. The test
      // follows the append, so the excess is at most one chunk of 16384 samples.
      if (maxMs > 0 && static_cast<double>(out.size() / channels) * 1000.0 / rate > maxMs)
        return tooLong(name, maxMs, error);
      if (static_cast<int64_t>(out.size()) > SoundData::kMaxSamples) return tooLong(name, 0, error);
    }
    // Tested after the samples are stored, because the last read can return data together with its
    // ending code.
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
  // Stays within 0..size: seeks outside that range are rejected and reads advance by no more than
  // what is left.
  sf_count_t pos;
};

sf_count_t memLength(void* user) {
  return static_cast<MemoryReader*>(user)->size;
}

// A rejected seek returns -1 and leaves the position as it was; seeking exactly to the end is
// allowed.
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
  // Asked for 100 bytes with 30 left, it copies 30; at the end it returns 0, which the library
  // takes as end of data.
  sf_count_t n = std::max<sf_count_t>(0, std::min(count, m->size - m->pos));
  if (n > 0) std::memcpy(ptr, m->data + m->pos, static_cast<size_t>(n));
  m->pos += n;
  return n;
}

// Fills the write slot of the callback table; the sound is opened for reading, so there is nothing
// to store.
sf_count_t memWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t memTell(void* user) {
  return static_cast<MemoryReader*>(user)->pos;
}

}  // namespace

// Out-of-range arguments are clamped: the rate is at least 1, which keeps the division in
// durationMs() valid, and the channel count is 1 or 2.
SoundData::SoundData(std::vector<int16_t> samples, int sampleRate, int channels, std::string name)
    : samples_(std::move(samples)),
      rate_(std::max(1, sampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      name_(std::move(name)) {
  // Integer division drops an incomplete last frame: five stereo samples give 2 frames, and the
  // resize keeps four samples.
  frames_ = static_cast<int64_t>(samples_.size() / static_cast<size_t>(channels_));
  samples_.resize(static_cast<size_t>(frames_) * channels_);
}

std::shared_ptr<const SoundData> SoundData::decodeFile(const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  try {
    // The reader reports failure by throwing; the catch turns that into the null and error text
    // that callers of the decoders expect.
    bytes = readFileBytes(path, kMaxFileBytes, path);
  } catch (const std::exception& e) {
    setError(error, std::string("cannot open ") + e.what());
    return nullptr;
  }
  return decodeBytes(bytes.data(), bytes.size(), path, error);
}

std::shared_ptr<const SoundData> SoundData::decodeBytes(const void* bytes, std::size_t size,
                                                        const std::string& name, std::string* error,
                                                        double maxMs) {
  if (!bytes || size == 0) {
    setError(error, name + ": no bytes");
    return nullptr;
  }
  const auto* b = static_cast<const unsigned char*>(bytes);
  // Only the formats sounds come in reach a decoder (libsndfile would take many more by itself).
  switch (sniffSound(b, size)) {
    case SoundFormat::Mp3:
      return decodeMp3(b, size, name, error, maxMs);
    case SoundFormat::Unknown:
      setError(error, name + ": not a WAV or MP3 sound");
      return nullptr;
    case SoundFormat::Wav:
      break;
  }
  // libsndfile keeps a pointer to this local for as long as the file is open, so sf_close must
  // come before the return.
  MemoryReader reader{b, static_cast<sf_count_t>(size), 0};
  SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
  if (!file) {
    setError(error, name + ": cannot decode: " + sf_strerror(nullptr));
    return nullptr;
  }
  // Confirms the container that libsndfile itself recognised; plain and extensible WAV headers
  // both pass.
  const int type = info.format & SF_FORMAT_TYPEMASK;
  std::shared_ptr<const SoundData> data;
  if (type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX) {
    data = readAll(file, info, name, error, maxMs);
  } else {
    setError(error, name + ": not a WAV or MP3 sound");
  }
  sf_close(file);
  return data;
}

std::shared_ptr<const SoundData> SoundData::tone(double ms, int sampleRate, double hz, int channels,
                                                 std::string name) {
  sampleRate = std::max(1, sampleRate);
  channels = std::clamp(channels, 1, 2);
  // Rounded to the nearest frame: 100 ms at 22050 Hz is 2205 frames. A negative length gives an
  // empty sound.
  auto frames = static_cast<size_t>(std::llround(std::max(0.0, ms) * sampleRate / 1000.0));
  std::vector<int16_t> samples(frames * channels);
  const double step = 2.0 * M_PI * hz / sampleRate;
  for (size_t f = 0; f < frames; ++f) {
    // The peak of 8000 is about a quarter of the 16-bit full scale, so the conversion cannot
    // overflow.
    auto v = static_cast<int16_t>(std::lround(8000.0 * std::sin(step * static_cast<double>(f))));
    for (int c = 0; c < channels; ++c) samples[f * channels + c] = v;
  }
  return std::make_shared<SoundData>(std::move(samples), sampleRate, channels, std::move(name));
}

}  // namespace platform
