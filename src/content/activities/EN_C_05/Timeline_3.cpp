/*
 * Drives the subject clip through its states: hidden parts on frame 1, the waiting state from
 * init(), and the character's animation from showEffect(). When that animation completes, this
 * clip sends its own "complete", on which WordsPracticeClip starts the question.
 */
#include "content/activities/EN_C_05/Timeline_3.h"

namespace moa::activities {

Timeline_3::Timeline_3(const platform::ClipInit& init) : Clip(init) {
  addFrameScript(1, [this] {
    stop();
    show("mcGuide", false);
    show("mcChar", false);
    show("mcViewer", false);
  });
}

void Timeline_3::show(const char* name, bool on) {
  if (auto obj = getChildByName(name)) obj->setVisible(on);
}

void Timeline_3::init() {
  if (auto character = child<platform::Clip>("mcChar")) {
    character->setVisible(true);
    character->gotoAndStop("ready");
  }
  show("btnStart", true);
  show("mcGuide", true);
  show("mcViewer", true);
  show("btnReplay", false);
  // Transparent, not invisible; the controller sets their alpha back to 1 when it deals the words.
  for (const char* card : {"mcAns0", "mcAns1", "mcAns2"}) {
    if (auto obj = getChildByName(card)) obj->setAlpha(0);
  }
}

void Timeline_3::showEffect() {
  show("btnReplay", true);
  if (auto character = child<platform::Clip>("mcChar")) {
    // Watched before it plays, so the completion cannot be missed.
    charWatch_.watch(character, [this] { charComplete(); });
    character->gotoAndPlay("view");
  }
  show("btnStart", false);
  show("mcGuide", false);
}

void Timeline_3::charComplete() {
  // Dropped first, so that one run of the character gives one completion.
  charWatch_.drop();
  if (auto character = child<platform::Clip>("mcChar")) character->gotoAndStop("ready");
  habits::sendComplete(*this);
}

void Timeline_3::pauseEffect() {
  habits::pauseIfPlaying(getChildByName("mcChar").get());
}

void Timeline_3::resumeEffect() {
  habits::resumeIfPlaying(getChildByName("mcChar").get());
}

}  // namespace moa::activities
