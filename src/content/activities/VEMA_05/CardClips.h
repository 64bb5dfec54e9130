// The word-card game's scripted clips: the card animation, the help overlay and the end popup, and the
// stops and loops of its other drawn clips.
#pragma once

#include "platform/clip/Clip.h"
#include "platform/clip/Library.h"

namespace moa::activities {

class ani_1;

// The game timeline two levels up from a card animation, one level up from the overlays.
ani_1* gameOf(platform::DisplayObject& obj, int levels);

// A word's card animation on the answer card: stops on frame 1, frame 2 plays its mcParticle, frame 143
// stops and calls up the next word.
class mc_card01_46 : public platform::Clip {
 public:
  static constexpr int kEndFrame = 143;
  explicit mc_card01_46(const platform::ClipInit& init);
};

// The help overlay: its first frame stops it and wires btnClose.
class mc_help_18 : public platform::Clip {
 public:
  explicit mc_help_18(const platform::ClipInit& init);

 private:
  platform::ListenerHandle close_;
};

// The end popup: rests at "hide" (frame 1); from "view" it wires btnOut and btnReplay at frame 11, lets
// its guide play at frame 506 and stops at 516.
class mc_popup_21 : public platform::Clip {
 public:
  static constexpr int kWireFrame = 11;
  static constexpr int kGuideFrame = 506;
  static constexpr int kLastFrame = 516;
  explicit mc_popup_21(const platform::ClipInit& init);

 private:
  void wire();
  void fnClickPopup(platform::Event& e);
  platform::ListenerHandle click_;
};

// Gives the library's symbols their code: the classes above, the game timeline, and the stops and loops
// of the cards, tiles, fail animation, music and guides.
void attachWordCardClasses(platform::Library& library);

}  // namespace moa::activities
