// What the two narration players share: the narration queue, pause and resume, effects and a background
// loop, with "cancel" and "complete" sent as Narrator and SoundLoader both send them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event/EventDispatcher.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundData.h"
#include "platform/time/Scope.h"

namespace moa::lumora {

class NarrationPlayer : public platform::EventDispatcher {
 public:
  static constexpr const char* kCancel = "cancel";
  static constexpr const char* kComplete = "complete";
  static constexpr int kBackgroundRepeats = 1000000;

  ~NarrationPlayer() override;

  bool IsPlayingBackground() const { return background_ != nullptr; }
  // The narration channel, when it has started at once (always for Narrator; null while SoundLoader loads).
  std::shared_ptr<platform::SoundChannel> Speak(const std::string& name, double volume = 1);
  void SequentSpeak(const std::vector<std::string>& names, double volume = 1);
  double Pause();
  void Resume();
  void Stop();
  // Stop, and forget the cut narration too, so a later Resume says nothing of it.
  void Forget();
  void Effect(const std::string& name, double volume = 1);
  void StopEffect();
  void PlayBackground(const std::string& name, double volume = 1);
  void StopBackground();
  void BackgroundVolume(double volume);
  void StopAll();

  // State, as tests read it.
  const std::string& currentName() const { return current_; }
  std::size_t queued() const { return queue_.size(); }
  const std::shared_ptr<platform::SoundChannel>& narrationChannel() const { return channel_; }
  const std::shared_ptr<platform::SoundChannel>& backgroundChannel() const { return background_; }

 protected:
  using Fetched = std::function<void(std::shared_ptr<const platform::SoundData>)>;
  // `clearsNameOnStop`: SoundLoader forgets the cut narration, so a Resume after Stop does nothing.
  NarrationPlayer(platform::Scope* scope, bool clearsNameOnStop);
  // Hands the decoded sound of `name` to `done`, at once or on a later turn; null when there is none.
  virtual void fetch(const std::string& name, Fetched done) = 0;

 private:
  void cancelHeld();
  // Requests a narration; it starts when its sound arrives, unless a newer request, Pause or Stop came first.
  void request(const std::string& name, double startMs, double volume);
  void started(uint64_t request, std::shared_ptr<platform::SoundChannel> channel);
  void ended(platform::SoundChannel* channel);
  std::shared_ptr<platform::SoundChannel> start(const std::shared_ptr<const platform::SoundData>& data,
                                                const std::string& name, double startMs, int loops,
                                                double volume);

  platform::Scope* scope_;
  bool clearsNameOnStop_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::deque<std::string> queue_;
  double sequenceVolume_ = 1;
  std::shared_ptr<platform::SoundChannel> channel_;
  std::string current_;
  double position_ = 0;
  bool waiting_ = false;  // the current narration was requested and has not started
  uint64_t narrationRequest_ = 0;
  std::shared_ptr<platform::SoundChannel> background_;
  double backgroundVolume_ = 1;
  uint64_t backgroundRequest_ = 0;
  std::vector<std::shared_ptr<platform::SoundChannel>> effects_;
  uint64_t effectRequest_ = 0;
};

}  // namespace moa::lumora
