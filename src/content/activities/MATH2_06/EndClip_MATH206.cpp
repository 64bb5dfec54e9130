#include "content/activities/MATH2_06/EndClip_MATH206.h"

#include "platform/input/PointerEvent.h"

namespace moa::activities::crossword {

EndClip_MATH206::EndClip_MATH206(const platform::ClipInit& init) : Clip(init) {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(kLastFrame, [this] {
    stop();
    habits::sendComplete(*this);
  });
  for (const char* name : {"btnEndingOut", "btnReGame"}) {
    if (auto b = std::dynamic_pointer_cast<platform::Container>(getChildByName(name)))
      b->setMouseChildren(false);
  }
}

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
  currState = "START";
  buttons(true);
  gotoAndPlay("view");
  if (auto title = part("mcTitle")) title->gotoAndPlay("view");
  isPlay = true;
}

void EndClip_MATH206::ShowEndPop() {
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

void EndClip_MATH206::Stop() {
  rest();
  buttons(false);
}

void EndClip_MATH206::buttons(bool on) {
  auto out = getChildByName("btnEndingOut");
  auto re = getChildByName("btnReGame");
  if (out && outHandle_) out->removeEventListener(platform::events::kClick, outHandle_);
  if (re && reHandle_) re->removeEventListener(platform::events::kClick, reHandle_);
  outHandle_.reset();
  reHandle_.reset();
  if (!on) return;
  if (out) outHandle_ = out->on(platform::events::kClick, [this](platform::Event&) { signal("ENDING_OUT"); });
  if (re) reHandle_ = re->on(platform::events::kClick, [this](platform::Event&) { signal("REGAME"); });
}

void EndClip_MATH206::signal(const char* state) {
  currState = state;
  habits::sendComplete(*this);
}

}  // namespace moa::activities::crossword
