// The crossword's small clips and the classes and frame scripts its library needs.
#pragma once

#include "content/activities/frame/ClipHabits.h"
#include "platform/clip/Clip.h"
#include "platform/clip/Library.h"

namespace moa::activities::crossword {

// The character and the dog: one frame a label, the first child being that label's animation.
class AnimatedSet : public platform::Clip, public Pausable {
 public:
  explicit AnimatedSet(const platform::ClipInit& init);
  void Pause() override;
  void Resume() override;
};

// Makes the library's clips the module's classes and gives them their frame scripts.
void attachClasses(platform::Library& lib);

}  // namespace moa::activities::crossword
