/*
 * Keeps the master volume, its listeners and the list of playing channels in the shared sound
 * state. Channels are appended and removed through add() and remove(), and the list's shared
 * pointers keep them alive while they play.
 */
#include "platform/sound/Mixer.h"

#include <algorithm>

#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundState.h"
#include "platform/time/Loop.h"

namespace platform {

using sound_detail::state;

double Mixer::masterVolume() { return state().master; }

void Mixer::setMasterVolume(double volume) {
  auto& s = state();
  volume = std::clamp(volume, 0.0, 1.0);
  // Compared after clamping, so asking for 1.5 while at 1.0 notifies nobody.
  if (volume == s.master) return;
  s.master = volume;
  if (s.backend) s.backend->setMasterGain(volume);
  // Iterates over a copy because a listener may add or remove listeners; the id check below skips
  // one that an earlier listener removed.
  auto listeners = s.listeners;
  for (auto& listener : listeners) {
    Loop::guard("master volume", [&, id = listener.first] {
      auto& now = state().listeners;
      if (std::any_of(now.begin(), now.end(), [&](const auto& l) { return l.first == id; }))
        listener.second(volume);
    });
  }
}

Mixer::ListenerId Mixer::addMasterVolumeListener(std::function<void(double)> fn) {
  auto& s = state();
  int id = s.nextListener++;
  s.listeners.emplace_back(id, std::move(fn));
  return id;
}

void Mixer::removeMasterVolumeListener(ListenerId id) {
  auto& l = state().listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [&](const auto& e) { return e.first == id; }), l.end());
}

void Mixer::stopAll() {
  // The list is taken out first, so a remove() during release() cannot disturb this iteration.
  auto playing = std::move(state().playing);
  state().playing.clear();
  for (auto& c : playing) c->release();
}

int Mixer::playingCount() { return static_cast<int>(state().playing.size()); }

std::vector<std::shared_ptr<SoundChannel>> Mixer::playingChannels() { return state().playing; }

void Mixer::add(std::shared_ptr<SoundChannel> channel) { state().playing.push_back(std::move(channel)); }

void Mixer::remove(SoundChannel* channel) {
  auto& p = state().playing;
  p.erase(std::remove_if(p.begin(), p.end(), [&](const auto& c) { return c.get() == channel; }), p.end());
}

}  // namespace platform
