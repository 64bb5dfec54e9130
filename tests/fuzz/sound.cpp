// Sound bytes (packaged sounds, narration) through the decoder. The length limit is lower than the
// program's so that runs stay fast; the check is the same.
#include <cstddef>
#include <cstdint>

#include "platform/log/Log.h"
#include "platform/sound/SoundData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setLevel(platform::log::Level::Off);
  constexpr int64_t kMaxSamples = 8 << 20;
  std::string error;
  auto sound = platform::SoundData::decodeBytes(data, size, "fuzz", &error, kMaxSamples);
  if (sound && static_cast<int64_t>(sound->samples().size()) > kMaxSamples) __builtin_trap();
  if (!sound && error.empty()) __builtin_trap();
  return 0;
}
