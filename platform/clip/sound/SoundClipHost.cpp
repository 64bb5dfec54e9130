/*
 * Plays clip sounds from a cache of decoded files and hands out numbers that stand for the started
 * channels. Channels are held weakly, so this host does not keep them alive, and every use must
 * lock the pointer first. Stopping or closing forgets the channels but leaves the cache filled.
 */
#include "platform/clip/sound/SoundClipHost.h"

#include "platform/log/Log.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundData.h"

namespace platform {

SoundClipHost::~SoundClipHost() {
  close();
}

std::shared_ptr<const SoundData> SoundClipHost::decoded(const ClipSoundRef& sound) {
  if (sound.file.empty()) {
    log::warn("clip", "no sound file for ", sound.name);
    return nullptr;
  }
  std::string key = sound.file.string();
  auto it = cache_.find(key);
  // A hit may be null: failed decodes are cached too, so a bad file is neither read nor logged
  // again.
  if (it != cache_.end()) return it->second;
  std::string error;
  auto data = SoundData::decodeFile(key, &error);
  if (!data) log::error("clip", "sound ", sound.name, " (", key, ") not decoded: ", error);
  cache_.emplace(key, data);
  return data;
}

ClipSoundHost::Handle SoundClipHost::play(const ClipSoundRef& sound, double startMs, int loops) {
  // Ended channels are dropped before each play, or the map would grow with every sound started.
  for (auto it = channels_.begin(); it != channels_.end();) {
    auto ch = it->second.lock();
    it = ch && ch->playing() ? std::next(it) : channels_.erase(it);
  }
  auto data = decoded(sound);
  if (!data) return 0;
  if (startMs >= data->durationMs()) return 0;  // past its end: nothing left to hear
  auto channel = SoundChannel::start(data, startMs, loops, volume_);
  if (!channel) return 0;
  // Counting up first makes the first handle 1, which keeps 0 free to mean that nothing plays.
  Handle h = ++next_;
  channels_[h] = channel;
  return h;
}

void SoundClipHost::stop(Handle handle) {
  auto it = channels_.find(handle);
  if (it == channels_.end()) return;
  auto ch = it->second.lock();
  channels_.erase(it);
  if (ch) ch->stop();
}

void SoundClipHost::preload(const SymbolLibrary& library) {
  for (const std::string& name : library.symbolNames()) {
    auto file = library.soundFile(name);
    if (!file.empty()) decoded(ClipSoundRef{name, file});
  }
}

void SoundClipHost::close() {
  // The map is emptied before any channel stops, so the loop runs over a local copy that calls
  // back into this host cannot change.
  auto channels = std::move(channels_);
  channels_.clear();
  for (auto& [h, weak] : channels) {
    if (auto ch = weak.lock()) ch->stop();
  }
}

size_t SoundClipHost::playingChannels() const {
  size_t n = 0;
  for (auto& [h, weak] : channels_) {
    auto ch = weak.lock();
    n += ch && ch->playing();
  }
  return n;
}

}  // namespace platform
