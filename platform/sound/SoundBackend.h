// What a sound output offers the channels: voices that play decoded data, and a master gain.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sound/SoundSystem.h"

namespace platform {

class SoundData;

// One sound playing on a backend; destroying it silences it and frees what it holds.
class SoundVoice {
 public:
  virtual ~SoundVoice() = default;
  // Milliseconds into the sound, within the current repetition.
  virtual double position() = 0;
  virtual void setGain(double gain) = 0;
  // Channel gain x master gain as the output applies it.
  virtual double outputGain() = 0;
};

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual sound::Backend kind() const = 0;
  // Starts `data` at `startMs` with `loops` extra repetitions (each from `startMs`). `onEnd` runs on the
  // loop thread once, after the last repetition, unless the voice was destroyed before. Null, with the
  // reason in `why`, when nothing can play.
  virtual std::unique_ptr<SoundVoice> start(const std::shared_ptr<const SoundData>& data, double startMs,
                                            int loops, double gain, std::function<void()> onEnd,
                                            std::string* why) = 0;
  virtual void setMasterGain(double gain) = 0;
  // Once every loop turn.
  virtual void poll() {}
  // Whether poll() has voices to follow (the loop then keeps turning at the frame rate).
  virtual bool busy() const { return false; }
};

}  // namespace platform

namespace platform::sound_detail {
// The backend in use, starting the headless one when none was chosen; null only without a loop.
SoundBackend* activeBackend();
}  // namespace platform::sound_detail
