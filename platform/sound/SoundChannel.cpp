/*
 * Starts one playback of decoded data on the active backend and follows it until it is stopped or
 * runs out. The voice pointer is the state: while it is set, position and gain are read from the
 * backend; once it is reset, the frozen position and a gain of zero answer instead. Stopping and
 * running out both drop the voice and leave the mixer, but only running out marks the channel
 * completed and dispatches the event.
 */
#include "platform/sound/SoundChannel.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/sound/LoopLink.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundBackend.h"
#include "platform/sound/SoundData.h"
#include "platform/time/Loop.h"

namespace platform {

std::shared_ptr<SoundChannel> SoundChannel::start(std::shared_ptr<const SoundData> data, double startMs, int loops,
                                                  double volume) {
  if (!data) {
    log::warn("sound", "cannot play: no sound data");
    return nullptr;
  }
  // Ties the loop to the sound facility: its turns poll the backend for ends.
  if (!LoopLink::current()) {
    log::warn("sound", "cannot play ", data->name(), ": no loop is running");
    return nullptr;
  }
  SoundBackend* backend = sound_detail::activeBackend();
  if (!backend) {
    log::warn("sound", "cannot play ", data->name(), ": no sound output");
    return nullptr;
  }
  startMs = std::clamp(startMs, 0.0, data->durationMs());
  loops = std::max(0, loops);
  volume = std::clamp(volume, 0.0, 1.0);
  auto channel = std::make_shared<SoundChannel>(Key{}, data, startMs, loops, volume);
  // The callback holds the channel weakly because the channel owns the voice; a strong pointer
  // could keep both alive through each other.
  std::weak_ptr<SoundChannel> weak = channel;
  std::string why;
  channel->voice_ = backend->start(
      data, startMs, loops, volume,
      [weak] {
        if (auto c = weak.lock()) c->finish();
      },
      &why);
  if (!channel->voice_) {
    log::warn("sound", "cannot play ", data->name(), ": ", why);
    return nullptr;
  }
  Mixer::add(channel);
  return channel;
}

SoundChannel::SoundChannel(Key, std::shared_ptr<const SoundData> data, double startMs, int loops, double volume)
    : data_(std::move(data)), startMs_(startMs), loops_(loops), volume_(volume), frozenPosition_(startMs) {}

SoundChannel::~SoundChannel() = default;

double SoundChannel::length() const { return data_ ? data_->durationMs() : 0.0; }

double SoundChannel::position() const { return voice_ ? voice_->position() : frozenPosition_; }

void SoundChannel::setVolume(double volume) {
  volume_ = std::clamp(volume, 0.0, 1.0);
  if (voice_) voice_->setGain(volume_);
}

double SoundChannel::outputGain() const { return voice_ ? voice_->outputGain() : 0.0; }

void SoundChannel::stop() { release(); }

void SoundChannel::release() {
  if (!voice_) return;
  // Leaving the mixer can drop the last owner, so this reference keeps the object valid until the
  // method returns.
  auto keep = weak_from_this().lock();
  frozenPosition_ = voice_->position();
  voice_.reset();
  Mixer::remove(this);
}

void SoundChannel::finish() {
  if (!voice_) return;  // stopped meanwhile: a stopped channel never completes
  auto keep = weak_from_this().lock();
  frozenPosition_ = length();
  completed_ = true;
  // Dropped before the event goes out, so a listener already sees playing() as false and a stop()
  // from it does nothing.
  voice_.reset();
  Mixer::remove(this);
  Loop::guard("soundComplete", [&] {
    Event e(events::kSoundComplete);
    dispatchEvent(e);
  });
}

}  // namespace platform
