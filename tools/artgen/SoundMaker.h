// Makes placeholder sounds: narration spoken by espeak-ng (or a tone of a plausible length), clicks, tones.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Listing.h"

namespace artgen {

class SoundMaker {
 public:
  // `allowSpeech` false: narration is always a tone (also when espeak-ng is missing).
  explicit SoundMaker(bool allowSpeech);
  bool speaks() const { return !espeak_.empty(); }

  // Throws std::runtime_error with the reason. Returns how the sound was made ("spoken", "tone", ...).
  std::string make(const SoundItem& item, const std::filesystem::path& out);
  // The narration of `item` as mono samples at `*rate`: spoken, or a speech-like tone without the engine.
  // `how` (when given) says which.
  std::vector<float> narration(const SoundItem& item, int* rate, std::string* how = nullptr);

 private:
  // Runs espeak-ng into a WAV file; false when it did not produce one.
  bool speak(const SoundItem& item, const std::filesystem::path& wav);

  std::filesystem::path espeak_;
};

// Writes mono samples (-1..1) as WAV (16-bit PCM) or MP3, by the file's extension.
void writeSound(const std::filesystem::path& out, const std::vector<float>& samples, int rate);

}  // namespace artgen
