/*
 * Gives the symbols of a clip library their classes and frame scripts, and pauses or resumes the
 * animation nested in a character clip. The scripts decide where a timeline rests, loops or
 * reports "complete". They also keep a play flag in step with it, so that code pausing a scene can
 * tell a running clip from a resting one. Frame numbers and labels here have to match the
 * timelines in the library.
 */
#include "content/activities/MATH2_06/Clips.h"

#include "content/activities/MATH2_06/EndClip_MATH206.h"
#include "content/activities/MATH2_06/GameClip_MATH206.h"
#include "content/activities/MATH2_06/mc_timebar_144.h"

namespace moa::activities::crossword {

// The set's own frames are poses picked by label, so its timeline must not run through them.
AnimatedSet::AnimatedSet(const platform::ClipInit& init) : Clip(init) {
  stop();
}

// Stops the nested animation, not the set, which is already still. An empty frame or a first child
// that is not a clip is left alone.
void AnimatedSet::Pause() {
  if (numChildren() == 0) return;
  if (auto anim = std::dynamic_pointer_cast<platform::Clip>(getChildAt(0))) anim->stop();
}

void AnimatedSet::Resume() {
  if (numChildren() == 0) return;
  if (auto anim = std::dynamic_pointer_cast<platform::Clip>(getChildAt(0))) anim->play();
}

void attachClasses(platform::Library& lib) {
  lib.attachClass<GameClip_MATH206>("mcScene_Game");
  lib.attachClass<EndClip_MATH206>("mc_replay");
  lib.attachClass<mc_timebar_144>("mc_timebar_144");
  lib.attachClass<AnimatedSet>("mcChar_sym");
  lib.attachClass<AnimatedSet>("mc_dog_set_96");

  // Effect sounds: rests at 25 and 56, the "good" and "bad" stretches end with "complete", "end" returns.
  const std::string fx = "effectSound_165";
  lib.addSymbolScript(fx, 1, [](platform::Clip& c) {
    c.stop();
    habits::setPlay(c, false);
  });
  habits::stopAt(lib, fx, 25);
  habits::stopAt(lib, fx, 56);
  habits::playFlagAt(lib, fx, 69, true);
  habits::completeAt(lib, fx, 119);
  habits::playFlagAt(lib, fx, 134, true);
  habits::completeAt(lib, fx, 159);
  habits::playFlagAt(lib, fx, 168, true);
  // The flag is cleared before the jump, so the clip is back at "ready" marked as not playing.
  lib.addSymbolScript(fx, 206, [](platform::Clip& c) {
    habits::setPlay(c, false);
    c.gotoAndStop("ready");
  });

  const std::string ts = "timeSound_166";
  lib.addSymbolScript(ts, 1, [](platform::Clip& c) {
    c.stop();
    habits::setPlay(c, false);
  });
  habits::playFlagAt(lib, ts, 16, true);
  // The stretch from "hurry" to frame 125 repeats until other code moves the clip.
  habits::loopAt(lib, ts, 125, "hurry");

  const std::string intro = "mcSceneIntro_2";
  habits::playFlagAt(lib, intro, 1, false);
  // Frame 1 is the resting frame, so the flag turns true as soon as the playhead leaves it.
  habits::playFlagAt(lib, intro, 2, true);
  habits::completeAt(lib, intro, 214);

  // The line marker lets presses and drops pass through.
  lib.addSymbolScript("mcPuzzleLine_94", 1, [](platform::Clip& c) {
    c.setMouseEnabled(false);
    c.setMouseChildren(false);
  });

  habits::playFlags(lib, "mc_end_eff_202", true);
  habits::stopAt(lib, "mc_end_eff_202", 71);
  // Frame 71 both stops the effect and clears the flag, so a later resume does not start the
  // finished effect again.
  habits::playFlagAt(lib, "mc_end_eff_202", 71, false);
  habits::playFlags(lib, "mc_pop_end_206", true);
  habits::stopAt(lib, "mc_pop_end_206", 200);
  habits::playFlagAt(lib, "mc_pop_end_206", 200, false);

  // The box effects rest before and after their burst; the loading clip loops its "view".
  habits::stopAt(lib, "mcBoxEff_sym", 1);
  habits::stopAt(lib, "mcBoxEff_sym", 15);
  habits::stopAt(lib, "mcLoading_sym", 1);
  habits::loopAt(lib, "mcLoading_sym", 20, "view");
  // Animations of the puzzle pieces, boxes and digits are still frames.
  for (const char* still : {"mcBox_sym", "mcNumFixed", "mcMoveNum_sym", "mcFixNum_sym", "mcQuestion_sym",
                            "overReached", "barLineInner"}) {
    // A clip with several frames plays by itself, so the stop on frame 1 is what keeps these
    // still.
    habits::stopAt(lib, still, 1);
  }
  for (int i = 0; i < 10; ++i) habits::stopAt(lib, "piece" + std::to_string(i), 1);
  habits::stopAt(lib, "barLine", 1);
  habits::loopAt(lib, "barLine", 30, "view");
}

}  // namespace moa::activities::crossword
