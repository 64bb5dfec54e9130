// The process-wide state of the sound facility: the backend in use, the master volume and the playing
// channels, kept together so that they end in the right order.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sound/SoundBackend.h"

namespace platform {
class SoundChannel;
}

namespace platform::sound_detail {

struct SoundState {
  std::unique_ptr<SoundBackend> backend;
  double master = 1.0;
  std::vector<std::shared_ptr<SoundChannel>> playing;
  std::vector<std::pair<int, std::function<void(double)>>> listeners;
  int nextListener = 1;
  ~SoundState();
};

SoundState& state();

}  // namespace platform::sound_detail
