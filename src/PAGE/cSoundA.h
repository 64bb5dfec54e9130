// The narration player of a book: plays the track from a segment's start and reports once, by a 100 ms
// poll, that the segment's end has been passed; the track plays on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/time/Scope.h"
#include "platform/time/Timer.h"

namespace moa {

class cSoundA {
 public:
  static constexpr double _INTERVAL = 100;
  using Callback = std::function<void(double arg)>;

  cSoundA();
  ~cSoundA();
  cSoundA(const cSoundA&) = delete;
  cSoundA& operator=(const cSoundA&) = delete;

  // Keeps the track, sets the kept position to 0 and builds the poll.
  void init(std::shared_ptr<platform::Sound> track);
  // Segment bounds in ms as the guide writes them ("" or no number gives 0; 0 as end means no end).
  // The callback is replaced only when one is given. A channel already playing goes on where it is.
  void play(int64_t from = 0, int64_t to = 0, Callback callback = {}, double arg = 0);
  void play(std::string_view from, std::string_view to, Callback callback = {}, double arg = 0);
  // Stops the poll; a playing channel's position is kept and the channel stopped.
  void stop();
  void pause() { stop(); }
  // Plays again from the kept position with the same end, callback and argument.
  void resume();
  void clear();

  bool active() const { return active_; }
  bool polling() const { return clock_ && clock_->running(); }
  int64_t from() const { return from_; }
  int64_t to() const { return to_; }
  int64_t now() const { return now_; }
  double arg() const { return arg_; }
  const std::shared_ptr<platform::SoundChannel>& channel() const { return snd_; }

 private:
  void poll();

  std::shared_ptr<platform::Sound> src_;
  std::shared_ptr<platform::SoundChannel> snd_;
  int64_t from_ = 0;
  int64_t to_ = 0;
  int64_t now_ = 0;
  std::unique_ptr<platform::Scope> scope_;
  std::shared_ptr<platform::Timer> clock_;
  platform::ListenerHandle tick_;
  Callback proc_;
  double arg_ = 0;
  bool active_ = false;
};

}  // namespace moa
