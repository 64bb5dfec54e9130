// Decoded sound: interleaved 16-bit PCM with its rate and channel count, shared by every channel playing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SoundData {
 public:
  // `samples` interleaved; `channels` is 1 or 2.
  SoundData(std::vector<int16_t> samples, int sampleRate, int channels, std::string name = {});

  // Decoded sounds are at most this many samples (128 MB: about 12 minutes of 48 kHz stereo).
  static constexpr int64_t kMaxSamples = int64_t{64} << 20;
  // Sound files are at most this size.
  static constexpr uint64_t kMaxFileBytes = uint64_t{256} << 20;

  // Decodes a WAV or MP3 file, the format known by its first bytes. Null on failure, with the reason in
  // `error`; a sound of more than kMaxSamples is refused, with a log line.
  static std::shared_ptr<const SoundData> decodeFile(const std::string& path, std::string* error = nullptr);
  // The same from bytes in memory; `name` is for log lines. A sound longer than `maxMs` (when above 0) is
  // refused: decoding stops as soon as it passes the limit.
  static std::shared_ptr<const SoundData> decodeBytes(const void* bytes, std::size_t size, const std::string& name,
                                                      std::string* error = nullptr, double maxMs = 0);
  // A sine tone of `ms` milliseconds (placeholders and tests).
  static std::shared_ptr<const SoundData> tone(double ms, int sampleRate = 22050, double hz = 440.0,
                                               int channels = 1, std::string name = "tone");

  const std::string& name() const { return name_; }
  int sampleRate() const { return rate_; }
  int channels() const { return channels_; }
  int64_t frames() const { return frames_; }
  double durationMs() const { return rate_ > 0 ? static_cast<double>(frames_) * 1000.0 / rate_ : 0.0; }
  const std::vector<int16_t>& samples() const { return samples_; }

 private:
  std::vector<int16_t> samples_;
  int rate_;
  int channels_;
  int64_t frames_;
  std::string name_;
};

}  // namespace platform
