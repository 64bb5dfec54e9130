/*
 * Imitates a player by arithmetic on the loop's clock: the position is base_ plus the time since
 * baseAt_, and one-shot timers take the place of fetching and buffering. A control call is
 * recorded first; then, if the stream is live and its script runs by itself, it changes the flags
 * from which updateState() derives the state. No timer marks the end: beforeReport() notices it
 * when a time report is due.
 */
#include "platform/media/fake/FakeVideoStream.h"

#include <algorithm>
#include <sstream>

#include "platform/time/Loop.h"
#include "platform/time/Timer.h"

namespace platform {
namespace {
std::string num(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}
// Weak, so that being findable through last() does not keep a stream alive.
std::weak_ptr<FakeVideoStream>& lastStream() {
  static std::weak_ptr<FakeVideoStream> w;
  return w;
}
}  // namespace

FakeVideoStream::FakeVideoStream(Script script) : script_(std::move(script)) {}
FakeVideoStream::~FakeVideoStream() {
  for (auto& t : timers_) t->stop();
  if (frames_) frames_->stop();
}

FakeVideoStream::Script& FakeVideoStream::defaultScript() {
  static Script s;
  return s;
}
std::shared_ptr<FakeVideoStream> FakeVideoStream::last() {
  return lastStream().lock();
}
void FakeVideoStream::setLast(const std::shared_ptr<FakeVideoStream>& s) {
  lastStream() = s;
}

double FakeVideoStream::now() const {
  Loop* loop = Loop::currentOrNull();
  return loop ? loop->now() : 0;
}

void FakeVideoStream::after(double ms, std::function<void()> fn) {
  auto t = std::make_shared<Timer>(ms, 1);
  std::weak_ptr<EventDispatcher> weak = weak_from_this();
  // load() and releaseBackend() raise generation_, so a callback set up before either of them
  // finds a different number and does nothing. The callbacks hold a bare `this`, which is valid
  // because self is locked while they run.
  uint64_t gen = generation_;
  t->on(events::kTimer, [weak, gen, fn = std::move(fn)](Event&) {
    auto self = std::static_pointer_cast<FakeVideoStream>(weak.lock());
    if (self && !self->released() && self->generation_ == gen) fn();
  });
  // Finished timers are swept out before the new one is added: it is not running yet and would be
  // swept out too.
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& x) { return !x->running(); }),
                timers_.end());
  timers_.push_back(t);
  t->start();
}

double FakeVideoStream::position() const {
  if (!started_ || paused_ || buffering_ || ended_) return base_;
  // With base_ 3, baseAt_ 1000 and the clock at 3500 this gives 3 + 2.5 = 5.5 s, capped at the
  // duration.
  return std::min(script_.duration, base_ + (now() - baseAt_) / 1000.0);
}

double FakeVideoStream::duration() const {
  return loaded_ ? script_.duration : 0;
}

void FakeVideoStream::freeze() {
  // The position comes first, since it is worked out from the old baseAt_.
  base_ = position();
  baseAt_ = now();
}

void FakeVideoStream::updateState() {
  if (!loaded_ || !started_ || ended_)
    setState(videostate::kIdle);
  else if (paused_)
    setState(videostate::kPaused);
  else if (buffering_)
    setState(videostate::kPlayingBuffering);
  else
    setState(videostate::kPlaying);
  // Headless screenshots show a dark frame where the video plays.
  if (state() == videostate::kPlaying) {
    // The colour of the first pixel tells whether the picture has its frame already, so later
    // state changes do not fill it again.
    if (auto pic = picture(); pic && pic->bitmapData()->getPixel32(0, 0) != kFrameColor) nextFrame();
  }
  if (script_.frameMs > 0) {
    if (!frames_) {
      frames_ = std::make_shared<Timer>(script_.frameMs, 0);
      std::weak_ptr<EventDispatcher> weak = weak_from_this();
      frames_->on(events::kTimer, [weak](Event&) {
        if (auto self = std::static_pointer_cast<FakeVideoStream>(weak.lock()); self && !self->released())
          self->nextFrame();
      });
    }
    bool playing = state() == videostate::kPlaying;
    if (playing && !frames_->running()) frames_->start();
    if (!playing) frames_->stop();
  }
}

void FakeVideoStream::nextFrame() {
  auto pic = picture();
  if (!pic) return;
  const auto& d = pic->bitmapData();
  d->fillRect(0, 0, d->width(), d->height(), kFrameColor);
  d->markChanged();
  ++framesShown_;
  // Only a stream of frames carries the reports: a single fill leaves them at their interval.
  if (script_.frameMs > 0) frameShown();
}

void FakeVideoStream::startBuffering() {
  buffering_ = true;
  updateState();
  // baseAt_ is taken again when the wait is over, so that the time spent buffering does not count
  // as played.
  after(script_.bufferMs, [this] {
    baseAt_ = now();
    buffering_ = false;
    updateState();
  });
}

void FakeVideoStream::load(const std::string& url) {
  record("load " + url);
  if (released()) return;
  url_ = url;
  ++generation_;
  loaded_ = started_ = paused_ = buffering_ = ended_ = false;
  pendingPlay_ = -1;
  base_ = 0;
  setReporting(false);
  updateState();
  if (!script_.autoRun) return;
  loading_ = true;
  after(script_.loadMs, [this] {
    loading_ = false;
    if (script_.failCode >= 0) {
      pendingPlay_ = -1;
      sendError(script_.failCode, script_.failMessage);
      return;
    }
    loaded_ = true;
    auto levels = script_.levels;
    if (levels.empty()) levels.push_back(QualityLevel{800000, 1280, 720, script_.duration});
    setReporting(true);
    // Taken out before the dispatch: a playlist handler may call play() itself, and then started_
    // is set and the pending start is dropped.
    double pending = pendingPlay_;
    pendingPlay_ = -1;
    sendPlaylist(levels, script_.startLevel);
    if (pending >= 0 && !started_ && !released()) play(pending);
  });
}

void FakeVideoStream::play(double seconds) {
  record("play " + num(seconds));
  if (released() || !script_.autoRun) return;
  if (loading_) {
    pendingPlay_ = std::max(0.0, seconds);
    return;
  }
  if (!loaded_) return;
  started_ = true;
  paused_ = ended_ = false;
  base_ = std::clamp(seconds, 0.0, script_.duration);
  baseAt_ = now();
  startBuffering();
}

void FakeVideoStream::pause() {
  record("pause");
  if (released() || !script_.autoRun || !loaded_) return;
  // Must come before paused_ is set: from then on position() returns base_ alone, and the time
  // played since baseAt_ would be lost.
  freeze();
  paused_ = true;
  updateState();
}

void FakeVideoStream::resume() {
  record("resume");
  if (released() || !script_.autoRun || !loaded_) return;
  // Kept apart from the case below because this start buffers first, while lifting a pause goes on
  // at once.
  if (!started_) {  // as mpv does: resuming a stream never played starts it where it is
    started_ = true;
    paused_ = false;
    baseAt_ = now();
    startBuffering();
    return;
  }
  if (!paused_) return;
  baseAt_ = now();
  paused_ = false;
  updateState();
}

void FakeVideoStream::seek(double seconds) {
  record("seek " + num(seconds));
  if (released() || !script_.autoRun || !loaded_) return;
  freeze();
  base_ = std::clamp(seconds, 0.0, script_.duration);
  ended_ = false;
  // A stream that is paused or was not played only moves its base_; there is nothing to buffer
  // for.
  if (started_ && !paused_)
    startBuffering();
  else
    updateState();
}

void FakeVideoStream::beforeReport() {
  if (!script_.autoRun || ended_ || !started_) return;
  // position() is capped at the duration, so reaching it is the test for the end.
  if (position() >= script_.duration) {
    base_ = script_.duration;
    // Set before sendEnd(), because a handler may seek or play again, which clears it;
    // updateState() then gives the state of the new run instead of idle.
    ended_ = true;
    paused_ = false;
    sendEnd();
    updateState();
  }
}

void FakeVideoStream::applyVolume() {
  record("volume " + num(effectiveVolume()));
}

void FakeVideoStream::releaseBackend() {
  record("release");
  ++generation_;
  for (auto& t : timers_) t->stop();
  timers_.clear();
  if (frames_) frames_->stop();
}

}  // namespace platform
