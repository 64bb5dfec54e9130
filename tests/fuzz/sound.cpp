// Sound bytes (packaged sounds, downloads of the program's own sounds) through the decoder, at its own
// bound, which no caller's limit can raise.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log/Log.h"
#include "platform/sound/SoundData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setLevel(platform::log::Level::Off);
  std::string error;
  auto sound = platform::SoundData::decodeBytes(data, size, "fuzz", &error);
  if (sound && static_cast<int64_t>(sound->samples().size()) > platform::SoundData::kMaxSamples) __builtin_trap();
  if (sound && (sound->channels() < 1 || sound->channels() > 2)) __builtin_trap();
  if (!sound && error.empty()) __builtin_trap();
  return 0;
}
