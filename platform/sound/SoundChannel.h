// One playing instance of a sound: position, volume, stop, and "soundComplete" after its last repetition.
#pragma once

#include <memory>

#include "platform/event/EventDispatcher.h"
#include "platform/time/Closable.h"

namespace platform {

class SoundData;
class SoundVoice;

class SoundChannel : public EventDispatcher, public Closable {
 public:
  // Starts `data` at `startMs` on the active backend. `loops` is the number of extra repetitions: 0 plays
  // once, n plays n + 1 times; every repetition starts again at `startMs`. Null (with a log line) when
  // the sound cannot play. The mixer keeps a playing channel alive until it ends or stops.
  static std::shared_ptr<SoundChannel> start(std::shared_ptr<const SoundData> data, double startMs = 0,
                                             int loops = 0, double volume = 1.0);

  struct Key {
   private:
    Key() = default;
    friend class SoundChannel;
  };
  SoundChannel(Key, std::shared_ptr<const SoundData> data, double startMs, int loops, double volume);
  ~SoundChannel() override;

  // Milliseconds into the sound (within the current repetition); frozen once stopped; the sound's
  // length once it has completed.
  double position() const;
  double volume() const { return volume_; }
  // 0..1; applies at once.
  void setVolume(double volume);
  // Stops for good; a stopped channel never completes. Stopping twice does nothing.
  void stop();
  void close() override { stop(); }

  // Started and neither stopped nor completed.
  bool playing() const { return voice_ != nullptr; }
  bool completed() const { return completed_; }
  // The gain the output applies to this channel (volume x master volume), read back from the backend;
  // 0 once not playing.
  double outputGain() const;

  double startPosition() const { return startMs_; }
  int loops() const { return loops_; }
  // Length of the sound in milliseconds.
  double length() const;
  const std::shared_ptr<const SoundData>& data() const { return data_; }

 private:
  friend class Mixer;
  void finish();
  void release();

  std::shared_ptr<const SoundData> data_;
  double startMs_;
  int loops_;
  double volume_;
  std::unique_ptr<SoundVoice> voice_;
  double frozenPosition_ = 0;
  bool completed_ = false;
};

}  // namespace platform
