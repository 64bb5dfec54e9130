/*
 * Holds what the stream players share: volume and mute, the two-way weak link with a picture, and
 * the timer behind the time reports. Backends call the send methods and setState(), which become
 * events unless the stream is released; the virtual hooks go the other way and tell the backend of
 * a new volume, picture or release. The mixer's listener captures a bare `this`, so release() or
 * the destructor has to remove it.
 */
#include "platform/media/VideoStream.h"

#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "platform/time/Timer.h"

namespace platform {

VideoStream::VideoStream() : master_(Mixer::masterVolume()) {
  masterListener_ = Mixer::addMasterVolumeListener([this](double master) {
    master_ = master;
    if (!released_) applyVolume();
  });
}

VideoStream::~VideoStream() {
  if (masterListener_) Mixer::removeMasterVolumeListener(masterListener_);
  if (reportTimer_) reportTimer_->stop();
}

void VideoStream::attachStage(const std::shared_ptr<Stage>& stage) {
  stage_ = stage;
}

void VideoStream::attachPicture(const VideoPicturePtr& picture) {
  // One stream draws into one picture: the old picture forgets this stream, and another stream
  // using the new picture is detached before the new link is made.
  if (auto old = picture_.lock(); old && old != picture) old->stream_.reset();
  picture_ = picture;
  if (picture) {
    if (auto other = picture->stream_.lock(); other && other.get() != this)
      other->detachPicture(picture.get());
    picture->stream_ = std::static_pointer_cast<VideoStream>(shared_from_this());
  }
  pictureChanged();
}

void VideoStream::detachPicture(VideoPicture* picture) {
  // A picture already replaced must not cut the link to its successor.
  if (picture_.lock().get() != picture) return;
  picture_.reset();
  pictureChanged();
}

void VideoStream::release() {
  if (released_) return;
  // Set before the backend is torn down, so that whatever it still sends is dropped. state_ is
  // then written directly, as setState() would return early.
  released_ = true;
  if (masterListener_) Mixer::removeMasterVolumeListener(masterListener_);
  masterListener_ = 0;
  if (reportTimer_) reportTimer_->stop();
  releaseBackend();
  state_ = videostate::kIdle;
}

void VideoStream::setVolume(double volume) {
  volume_ = volume < 0 ? 0 : volume > 1 ? 1 : volume;
  if (!released_) applyVolume();
}

void VideoStream::setMuted(bool muted) {
  muted_ = muted;
  if (!released_) applyVolume();
}

void VideoStream::sendPlaylist(std::vector<QualityLevel> levels, int startLevel) {
  if (released_) return;
  if (levels.empty()) levels.push_back(QualityLevel{});
  // The list has at least one entry by now, so 0 is a valid fallback.
  if (startLevel < 0 || startLevel >= static_cast<int>(levels.size())) startLevel = 0;
  PlaylistEvent e(std::move(levels), startLevel);
  dispatchEvent(e);
}

void VideoStream::sendTime(double position, double duration) {
  if (released_) return;
  TimeEvent e(position, duration);
  dispatchEvent(e);
}

void VideoStream::setState(const std::string& state) {
  if (released_ || state == state_) return;
  state_ = state;
  log::debug("video", "state ", state);
  StateEvent e(state);
  dispatchEvent(e);
}

void VideoStream::sendEnd() {
  if (released_) return;
  Event e(videoevents::kEnd);
  dispatchEvent(e);
}

void VideoStream::sendError(int code, const std::string& message) {
  if (released_) return;
  log::warn("video", "stream error ", code, ": ", message);
  VideoErrorEvent e(code, message);
  dispatchEvent(e);
}

void VideoStream::report() {
  beforeReport();
  // beforeReport() may send an end or an error whose handler releases the stream or stops the
  // timer, so both are checked after it.
  if (!released_ && reportTimer_->running()) sendTime(position(), duration());
}

void VideoStream::setReporting(bool on) {
  if (released_) return;
  if (!reportTimer_) {
    reportTimer_ = std::make_shared<Timer>(kReportIntervalMs, 0);
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    reportTimer_->on(events::kTimer, [weak](Event&) {
      auto self = std::static_pointer_cast<VideoStream>(weak.lock());
      if (!self || self->released_) return;
      // No frame for a while: the interval again.
      if (self->reportTimer_->delay() != kReportIntervalMs) self->reportTimer_->setDelay(kReportIntervalMs);
      self->report();
    });
  }
  if (on && !reportTimer_->running()) {
    reportTimer_->setDelay(kReportIntervalMs);
    reportTimer_->start();
  }
  if (!on) reportTimer_->stop();
}

void VideoStream::frameShown() {
  if (released_ || !reportTimer_ || !reportTimer_->running()) return;
  // The timer waits for the next frame (restarted by the new delay), and reports if none comes.
  reportTimer_->setDelay(kFrameGapMs);
  // With a frame each 40 ms the 150 ms wait keeps restarting and the frames carry the reports;
  // after the last frame one comes at 150 ms, then one every 50 ms.
  report();
}

}  // namespace platform
