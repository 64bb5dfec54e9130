// The video module's controls: the sliding control bar, its buttons and seek track, and the end panel.
#include <algorithm>

#include "content/video/video.h"
#include "platform/display/Stage.h"
#include "platform/event/Event.h"
#include "platform/input/PointerEvent.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace moa::videoplayer {

void video::prepareControls() {
  if (controlset_) {
    if (auto progress = controlset_->child<platform::Container>("mc_progress")) {
      mcBack_ = progress->getChildByName("mc_back");
      mcHead_ = progress->getChildByName("mc_head");
      mcBar_ = progress->getChildByName("mc_bar");
    }
    tpTime_ = controlset_->child<platform::TextField>("m_tpTime");
    ttTime_ = controlset_->child<platform::TextField>("m_ttTime");
    if (auto set = controlset_->getChildByName("mcButtonSet")) set->setVisible(false);
  }
  // The head's drag range: the track's left edge and width, at the head's own height. A height of
  // 0 allows horizontal movement only.
  if (mcBack_ && mcHead_) seekRange_ = platform::Rect{mcBack_->x(), mcHead_->y(), mcBack_->width(), 0};
  if (mcBar_) {
    // The bar is the filled part of the track and starts empty. It takes no pointer input, nor do
    // its children, so it never catches a press itself.
    mcBar_->setWidth(0);
    mcBar_->setMouseEnabled(false);
    if (auto* c = dynamic_cast<platform::Container*>(mcBar_.get())) c->setMouseChildren(false);
  }
  if (btnPlay_) btnPlay_->setVisible(false);
  // Fires once after 3000 ms to close the bar. Each openCtrl restarts it, and a drag holds it
  // stopped.
  controlTimer_ = scope().timer(kControlMs, 1);
  controlTimer_->on(platform::events::kTimer, [this](platform::Event&) { closeCtrl(); });
}

void video::slideTo(double y) {
  if (!controlset_) return;
  platform::tween::to(*controlset_, kSlideSeconds, {{"y", y}}, {.ease = platform::tween::ease::cubicOut},
                      &scope());
}

void video::openCtrl() {
  if (controlTimer_) {
    // Reset before start gives the bar its full time again, even when it was already open and
    // counting.
    controlTimer_->reset();
    controlTimer_->start();
  }
  m_bIsOpen = true;
  slideTo(kOpenY);
}

void video::closeCtrl() {
  if (controlTimer_) controlTimer_->stop();
  // The flag changes at once, not when the slide ends, so a click on the video area during the
  // slide already reverses it.
  m_bIsOpen = false;
  slideTo(kClosedY);
}

void video::setBarInput(bool on) {
  if (!controlset_) return;
  // Both switches are needed: the first covers the bar itself, the second the buttons and track
  // inside it.
  controlset_->setMouseEnabled(on);
  controlset_->setMouseChildren(on);
}

void video::_pause() {
  if (stream_) stream_->pause();
  if (btnPause_) btnPause_->setVisible(false);
  if (btnPlay_) btnPlay_->setVisible(true);
  closeCtrl();
}

void video::_resume() {
  // After the end only onReplay starts the video again, through _play; until then the buttons keep
  // their finished state.
  if (m_bIscomplete) return;
  if (btnPause_) btnPause_->setVisible(true);
  if (btnPlay_) btnPlay_->setVisible(false);
  if (stream_) stream_->resume();
}

void video::updateTimes() {
  // After the end both texts show the duration, also when a seek into the last second ended it.
  double shown = m_bIscomplete && _duration > 0 ? _duration : _media_position;
  if (tpTime_) tpTime_->setText(timeText(shown));
  if (ttTime_) ttTime_->setText(timeText(_duration));
  // During a drag the pointer owns the head, so only the texts are updated.
  if (dragging_ || !mcHead_ || !mcBack_ || !(_duration > 0)) return;
  // For 50 of 200 seconds the fraction is 0.25; on a track at x 100 with width 400 the head goes
  // to 200 and the bar is 100 wide. The clamp keeps the head on the track when a position exceeds
  // the duration.
  double fraction = std::clamp(shown / _duration, 0.0, 1.0);
  mcHead_->setX(mcBack_->x() + fraction * mcBack_->width());
  if (mcBar_) mcBar_->setWidth(mcHead_->x() - mcBack_->x());
}

void video::wireSeekTrack() {
  if (mcHead_) mcHead_->on(platform::events::kPointerDown, [this](platform::Event& e) { onHeadPress(e); });
  if (mcBack_) mcBack_->on(platform::events::kPointerDown, [this](platform::Event& e) { onBackPress(e); });
}

void video::onHeadPress(platform::Event&) {
  platform::Stage* st = mainStage();
  if (!st || left_ || !mcHead_) return;
  // The bar must not slide away under the finger. The timer starts again on release.
  if (controlTimer_) controlTimer_->stop();
  // Drops listeners left from an earlier press before their handles are overwritten; otherwise
  // they could no longer be removed from the stage.
  stopStageListening();
  auto shared = std::static_pointer_cast<platform::Stage>(st->shared_from_this());
  // Held weakly, so the drag does not keep the stage alive and a stage already gone is simply
  // skipped when listening stops.
  listeningStage_ = shared;
  stageMove_ = st->on(platform::events::kPointerMove, [this](platform::Event&) { onStageMove(); });
  // A release anywhere, or a cancelled pointer (which also sends the stage its release), ends the drag.
  stageUp_ = st->on(platform::events::kPointerUp, [this](platform::Event&) { onStageRelease(); });
  dragging_ = true;
  mcHead_->startDrag(false, seekRange_);
  // The video stands still while the head is dragged; _seek resumes it after the release.
  if (stream_) stream_->pause();
}

void video::onStageMove() {
  if (controlTimer_) controlTimer_->stop();
}

void video::onStageRelease() {
  if (!dragging_) return;
  // Cleared before stopStageListening, which would otherwise stop the drag itself, and before
  // _seek, whose updateTimes may move the head only when no drag is on.
  dragging_ = false;
  stopStageListening();
  if (!mcHead_ || !mcBack_) return;
  mcHead_->stopDrag();
  double offset = mcHead_->x() - mcBack_->x();
  if (mcBar_) mcBar_->setWidth(std::max(0.0, offset));
  double width = mcBack_->width();
  // The head's offset as a share of the track gives the time: 100 of 400 units in a 200 second
  // video seeks to 50. A track without width is skipped, as the division would have no meaning.
  if (width > 0) _seek(offset / width * _duration);
  if (controlTimer_) {
    controlTimer_->reset();
    controlTimer_->start();
  }
}

void video::onBackPress(platform::Event& e) {
  if (left_ || !mcBack_) return;
  if (controlTimer_) {
    controlTimer_->reset();
    controlTimer_->start();
  }
  auto& p = static_cast<platform::PointerEvent&>(e);
  double width = mcBack_->width();
  if (!(width > 0)) return;
  // The press in the track's parent space, measured from the track's left edge.
  platform::Point local{p.stageX(), p.stageY()};
  // The track's x is in its parent's space, while the press comes in stage coordinates. Converting
  // first keeps the offset right wherever the bar has slid to and at any scale.
  if (auto* parent = mcBack_->parent()) local = parent->globalToLocal(local);
  double offset = std::clamp(local.x - mcBack_->x(), 0.0, width);
  _seek(offset / width * _duration);
  if (mcBar_ && mcHead_) mcBar_->setWidth(std::max(0.0, mcHead_->x() - mcBack_->x()));
}

// Also runs when no drag is on, and then changes nothing. Leaving and unloading call it because
// the stage outlives this module and its listeners hold a plain pointer to it.
void video::stopStageListening() {
  if (auto st = listeningStage_.lock()) {
    if (stageMove_) st->removeEventListener(platform::events::kPointerMove, stageMove_);
    if (stageUp_) st->removeEventListener(platform::events::kPointerUp, stageUp_);
  }
  stageMove_.reset();
  stageUp_.reset();
  listeningStage_.reset();
  if (dragging_ && mcHead_) mcHead_->stopDrag();
  dragging_ = false;
}

void video::onReplay() {
  if (left_) return;
  // Goes through _play, since _resume does nothing while the end flag is still set.
  _play(0);
  if (conMc_) conMc_->setVisible(false);
  // With the flag cleared, pausing, resuming and the next end work as in the first run.
  m_bIscomplete = false;
  // The pause button stands again for the replayed video.
  if (btnPause_) btnPause_->setVisible(true);
  if (btnPlay_) btnPlay_->setVisible(false);
}

}  // namespace moa::videoplayer
