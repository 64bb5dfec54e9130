// The crossword's ending scene: the ending animation to its frame 72, then (after the controller's
// narration) the end popup; replay and exit work from the start of the animation.
#pragma once

#include <string>

#include "content/activities/frame/ClipHabits.h"
#include "platform/clip/Clip.h"

namespace moa::activities::crossword {

class EndClip_MATH206 : public platform::Clip {
 public:
  static constexpr int kLastFrame = 72;

  explicit EndClip_MATH206(const platform::ClipInit& init);

  void Init();
  void Stop();
  void Start();
  void Pause();
  void Resume();
  void ShowEndPop();
  const std::string& GetState() const { return currState; }

  bool isPlay = false;
  std::string currState;

 private:
  // The scene, the title and the popup at "ready", the popup hidden.
  void rest();
  void buttons(bool on);
  void signal(const char* state);
  std::shared_ptr<platform::Clip> part(const char* name) const;

  platform::ListenerHandle outHandle_;
  platform::ListenerHandle reHandle_;
};

}  // namespace moa::activities::crossword
