// The word practice's subject clip: start button and guide, the character, the picture viewer, the
// replay button and the three word cards.
#pragma once

#include "content/activities/frame/ClipHabits.h"
#include "platform/clip/Clip.h"

namespace moa::activities {

class Timeline_3 : public platform::Clip {
 public:
  explicit Timeline_3(const platform::ClipInit& init);

  // Character at rest and shown, start button, guide and viewer shown, replay hidden, cards transparent.
  void init();
  // Replay shown, start button and guide hidden, the character's animation; "complete" at its end.
  void showEffect();
  // The character stops and plays on while its `isPlay` is set.
  void pauseEffect();
  void resumeEffect();

 private:
  void show(const char* name, bool on);
  void charComplete();

  CompletionWatch charWatch_;
};

}  // namespace moa::activities
