// A one-shot sound: plays a common sound once from its beginning and reports its end to a callback.
#pragma once

#include <functional>
#include <memory>

#include "AG/cWidget.h"

namespace platform {
class SoundChannel;
}

namespace moa {

class cSoundB {
 public:
  using Callback = std::function<void(int arg)>;

  explicit cSoundB(cSound sound);
  ~cSoundB();
  cSoundB(const cSoundB&) = delete;
  cSoundB& operator=(const cSoundB&) = delete;

  // Nothing to prepare.
  void init() {}
  // A given callback replaces the kept one (without one the kept one stays); `arg` replaces the kept
  // number. Each playback that ends by itself calls the kept callback with the kept number.
  void play(Callback callback = {}, int arg = 0);
  // Stops the playback started last; a stopped playback calls nothing.
  void stop();
  void clear() { stop(); }

  const cSound& src() const { return src_; }
  // The playback started last, or null.
  const std::shared_ptr<platform::SoundChannel>& snd() const { return snd_; }

 private:
  struct Kept {
    Callback proc;
    int arg = 0;
  };

  cSound src_;
  std::shared_ptr<platform::SoundChannel> snd_;
  // Completion listeners reach the callback through this, so that none is called once this is gone.
  std::shared_ptr<Kept> kept_ = std::make_shared<Kept>();
};

}  // namespace moa
