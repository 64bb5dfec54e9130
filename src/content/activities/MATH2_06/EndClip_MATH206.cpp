/*
 * Plays an ending scene in two steps: Start runs the animation, whose last frame reports
 * "complete", and ShowEndPop then opens the popup when the owner asks for it. Button taps report
 * through the same event, so the owner reads GetState() to know which it was.
 */
#include "content/activities/MATH2_06/EndClip_MATH206.h"

#include "platform/input/PointerEvent.h"

namespace moa::activities::crossword {

EndClip_MATH206::EndClip_MATH206(const platform::ClipInit& init) : Clip(init) {
  addFrameScript(1, [this] { stop(); });
  // currState is still "START" here unless a button was tapped, which is how the owner recognises
  // the end of the animation.
  addFrameScript(kLastFrame, [this] {
    stop();
    habits::sendComplete(*this);
  });
  for (const char* name : {"btnEndingOut", "btnReGame"}) habits::tapAsWhole(getChildByName(name));
}

// Gives null for a missing child and for one that is not a clip.
std::shared_ptr<platform::Clip> EndClip_MATH206::part(const char* name) const {
  return std::dynamic_pointer_cast<platform::Clip>(getChildByName(name));
}

void EndClip_MATH206::Init() {
  rest();
}

void EndClip_MATH206::rest() {
  gotoAndStop("ready");
  if (auto title = part("mcTitle")) title->gotoAndStop("ready");
  if (auto pop = part("mcEndPop")) {
    pop->gotoAndStop("ready");
    pop->setVisible(false);
  }
  isPlay = false;
}

void EndClip_MATH206::Start() {
  // Replaces a "REGAME" left from an earlier round, which would otherwise be read again at the
  // last frame.
  currState = "START";
  buttons(true);
  gotoAndPlay("view");
  if (auto title = part("mcTitle")) title->gotoAndPlay("view");
  isPlay = true;
}

void EndClip_MATH206::ShowEndPop() {
  // With the flag cleared, Resume leaves the finished scene still and deals with just the popup
  // and the title.
  isPlay = false;
  stop();
  if (auto pop = part("mcEndPop")) {
    pop->setVisible(true);
    pop->gotoAndPlay("view");
  }
}

void EndClip_MATH206::Pause() {
  if (isPlay) stop();
  habits::pauseIfPlaying(part("mcEndPop").get());
  habits::pauseIfPlaying(part("mcTitle").get());
}

void EndClip_MATH206::Resume() {
  if (isPlay) play();
  habits::resumeIfPlaying(part("mcEndPop").get());
  habits::resumeIfPlaying(part("mcTitle").get());
}

// Unlike Init, this also takes the button listeners away; Start puts them back.
void EndClip_MATH206::Stop() {
  rest();
  buttons(false);
}

void EndClip_MATH206::buttons(bool on) {
  habits::listenClick(getChildByName("btnEndingOut"), outHandle_, on, [this] { signal("ENDING_OUT"); });
  habits::listenClick(getChildByName("btnReGame"), reHandle_, on, [this] { signal("REGAME"); });
}

void EndClip_MATH206::signal(const char* state) {
  currState = state;
  habits::sendComplete(*this);
}

}  // namespace moa::activities::crossword
