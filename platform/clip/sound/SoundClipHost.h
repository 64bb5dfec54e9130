// Plays the frame sounds of clips through the sound facility (decoded once per file, one channel a play).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/assets/SymbolLibrary.h"
#include "platform/clip/ClipSoundHost.h"
#include "platform/time/Closable.h"

namespace platform {

class SoundData;
class SoundChannel;

class SoundClipHost : public ClipSoundHost, public Closable {
 public:
  explicit SoundClipHost(double volume = 1.0) : volume_(volume) {}
  ~SoundClipHost() override;

  // Decodes a file on its first play (logged once when it cannot); 0 when nothing plays.
  Handle play(const ClipSoundRef& sound, double startMs, int loops) override;
  void stop(Handle handle) override;
  // Decodes every sound of the library now, so that no first play waits for a decode.
  void preload(const SymbolLibrary& library);
  // Stops every channel it started (a module's scope closes it); later plays still work.
  void close() override;

  size_t playingChannels() const;

 private:
  std::shared_ptr<const SoundData> decoded(const ClipSoundRef& sound);

  double volume_;
  std::unordered_map<std::string, std::shared_ptr<const SoundData>> cache_;  // by file; null: failed
  std::unordered_map<Handle, std::weak_ptr<SoundChannel>> channels_;
  Handle next_ = 0;
};

}  // namespace platform
