// Narration track bytes through the decoder the track loader uses, at the track length limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "RSC/RbookRecord.h"
#include "platform/log/Log.h"
#include "platform/sound/SoundData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setLevel(platform::log::Level::Off);
  std::string error;
  auto sound = platform::SoundData::decodeBytes(data, size, "fuzz.SND", &error, moa::BookLimits::kMaxTrackMs);
  if (sound) {
    if (sound->channels() < 1 || sound->channels() > 2 || sound->sampleRate() < 1) __builtin_trap();
    if (sound->durationMs() > moa::BookLimits::kMaxTrackMs + 1000) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
