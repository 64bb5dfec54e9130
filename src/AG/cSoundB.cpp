/*
 * Plays a sound and calls the kept callback when a playback ends. A new play leaves an earlier
 * playback running, and stop reaches only the latest.
 */
#include "AG/cSoundB.h"

#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

namespace moa {

cSoundB::cSoundB(cSound sound) : src_(std::move(sound)) {}

cSoundB::~cSoundB() = default;

void cSoundB::play(Callback callback, int arg) {
  if (callback) kept_->proc = std::move(callback);
  kept_->arg = arg;
  if (!src_) return;
  auto channel = src_->play();
  if (!channel) return;  // the sound facility has logged why
  std::weak_ptr<Kept> weak = kept_;
  channel->on(platform::events::kSoundComplete, [weak](platform::Event&) {
    auto kept = weak.lock();
    if (!kept || !kept->proc) return;
    // Copied because the callback may call play and so replace kept->proc while it runs.
    Callback proc = kept->proc;
    proc(kept->arg);
  });
  snd_ = std::move(channel);
}

void cSoundB::stop() {
  if (snd_) snd_->stop();
}

}  // namespace moa
