/*
 * Shows a feedback by jumping to a labelled frame, playing the clip `mc` found there and passing
 * its completion on as the popup's own. Both feeds go through feed(), which arms watch_;
 * mcComplete or Hide disarms it, and Hide does so without sending an event.
 */
#include "content/activities/frame/EndPopup.h"

#include "content/lib/Utility.h"

namespace moa::activities {

EndPopup::EndPopup(const platform::ClipInit& init, bool keepsPlayFlag)
    : Clip(init), keepsPlayFlag_(keepsPlayFlag) {
  addFrameScript(1, [this] {
    stop();
    if (keepsPlayFlag_) habits::setPlay(*this, false);
  });
}

void EndPopup::attach(platform::Library& lib, const std::string& symbol, bool keepsPlayFlag) {
  lib.attachClass(symbol, [keepsPlayFlag](const platform::ClipInit& init) -> std::shared_ptr<platform::Clip> {
    return std::make_shared<EndPopup>(init, keepsPlayFlag);
  });
}

std::shared_ptr<platform::Clip> EndPopup::mc() const {
  return child<platform::Clip>("mc");
}

void EndPopup::Hide() {
  auto feedback = mc();
  if (feedback && watch_.watches(feedback.get())) {
    watch_.drop();
    feedback->gotoAndStop(1);
  }
  if (keepsPlayFlag_) habits::setPlay(*this, false);
}

void EndPopup::Pause() {
  if (auto feedback = mc()) feedback->stop();
}

void EndPopup::Resume() {
  if (auto feedback = mc()) feedback->play();
}

void EndPopup::DefaultFeed() {
  feed(kDefault);
}

void EndPopup::GoodFeed() {
  auto digit = lumora::Utility::randomIndex(kGoodVariants);
  feed(kGood + std::to_string(digit));
}

void EndPopup::feed(const std::string& label) {
  if (keepsPlayFlag_) habits::setPlay(*this, true);
  gotoAndStop(label);
  // Looked up after the jump, because each labelled frame has its own `mc`; an earlier lookup
  // would give the clip of the frame just left.
  auto feedback = mc();
  if (!feedback) return;
  watch_.watch(feedback, [this] { mcComplete(); });
  feedback->gotoAndPlay(2);
}

void EndPopup::mcComplete() {
  // Dropped before the event goes out, so a listener that starts another feed at once keeps its
  // new watch.
  watch_.drop();
  if (keepsPlayFlag_) habits::setPlay(*this, false);
  habits::sendComplete(*this);
}

}  // namespace moa::activities
