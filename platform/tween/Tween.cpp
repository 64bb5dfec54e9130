/*
 * Moves the properties of one target along their paths and offers the free functions that start,
 * kill and count tweens. On each step the engine calls advance(), which works out the elapsed
 * time, writes the values and reports whether the end was reached; finish() then runs the
 * completion. Pausing, killing and losing the target only change the tween's own state, and the
 * engine drops an inactive tween in a later pass of its step. The free functions find the engine
 * of the current loop, and only to() creates one.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "platform/display/DisplayObject.h"
#include "platform/log/Log.h"
#include "platform/time/Loop.h"
#include "platform/time/Scope.h"
#include "platform/tween/TweenEngine.h"

namespace platform::tween {

Tween::~Tween() = default;

void Tween::pause() {
  // A second pause must not move pausedAt_, or the time paused so far would be lost from the
  // total.
  if (!active_ || paused_) return;
  auto engine = engine_.lock();
  if (!engine) return;
  paused_ = true;
  pausedAt_ = engine->now();
}

void Tween::resume() {
  if (!paused_) return;
  paused_ = false;
  if (auto engine = engine_.lock()) pausedTotal_ += std::max(0.0, engine->now() - pausedAt_);
}

void Tween::kill() {
  // Only the flag changes, so a callback may kill its own tween while advance() is still going
  // through the channels.
  active_ = false;
}

bool Tween::hasProperty(std::string_view name) const {
  return std::any_of(channels_.begin(), channels_.end(),
                     [&](const Channel& c) { return !c.taken && c.name == name; });
}

double Tween::startTime(double now) const {
  // With creation at 1000, a delay of 200 and 50 ms of earlier pauses, the start is 1250. Paused
  // at 1300 and asked at 1400, it is 1350: the elapsed time stays 50 throughout the pause.
  double start = createdAt_ + pausedTotal_ + delayMs_;
  if (paused_) start += std::max(0.0, now - pausedAt_);  // as if resumed now
  return start;
}

double Tween::endTime(double now) const {
  // The real end is unknown until resume(), so a paused tween counts as open-ended when takeOver()
  // looks for overlaps.
  if (paused_) return std::numeric_limits<double>::infinity();
  return startTime(now) + durationMs_;
}

double Tween::read(const Channel& c, DisplayObject* d) const {
  switch (c.builtin) {
    case Builtin::X:
      return d->x();
    case Builtin::Y:
      return d->y();
    case Builtin::ScaleX:
      return d->scaleX();
    case Builtin::ScaleY:
      return d->scaleY();
    case Builtin::Rotation:
      return d->rotation();
    case Builtin::Alpha:
      return d->alpha();
    case Builtin::Width:
      return d->width();
    case Builtin::Height:
      return d->height();
    case Builtin::None:
      break;
  }
  // Reached only without a built-in; TweenEngine::start() then accepts the channel only if it has
  // both get and set. Likewise, a built-in channel implies that d is not null.
  return c.get();
}

void Tween::write(const Channel& c, DisplayObject* d, double v) const {
  switch (c.builtin) {
    case Builtin::X:
      return d->setX(v);
    case Builtin::Y:
      return d->setY(v);
    case Builtin::ScaleX:
      return d->setScaleX(v);
    case Builtin::ScaleY:
      return d->setScaleY(v);
    case Builtin::Rotation:
      return d->setRotation(v);
    case Builtin::Alpha:
      return d->setAlpha(v);
    case Builtin::Width:
      return d->setWidth(v);
    case Builtin::Height:
      return d->setHeight(v);
    case Builtin::None:
      break;
  }
  c.set(v);
}

bool Tween::advance(double now) {
  // Keeps the target alive while its values are set and the callbacks run.
  auto target = target_.lock();
  if (!target) {
    active_ = false;  // the target is gone: end without completing
    return false;
  }
  if (paused_) return false;
  double elapsed = now - startTime(now);
  if (elapsed < 0) return false;
  // Start values are read on the first step after the delay, so changes made to the target during
  // the delay are respected.
  if (!started_) {
    started_ = true;
    for (auto& c : channels_) {
      if (!c.taken) c.from = read(c, display_);
    }
  }
  // A zero duration is done at once, so the division below never sees 0.
  bool done = elapsed >= durationMs_;
  double e = done ? 1.0 : ease_(elapsed / durationMs_);
  for (auto& c : channels_) {
    if (c.taken) continue;
    // The last step writes the exact end value, free of any rounding in the ease or the path.
    write(c, display_, done ? c.to : curveValue(c.from, c.to, c.control, e));
  }
  if (onUpdate_) {
    auto update = onUpdate_;  // the callback may kill this tween and so release its own closure
    Loop::guard("tween update", update);
  }
  // An update callback or setter may have killed the tween during this step; then the completion
  // must not run.
  return done && active_;
}

void Tween::finish() {
  // Inactive before the callback runs, so a tween that the callback starts on the same target does
  // not find this one to take over.
  active_ = false;
  auto complete = std::move(onComplete_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  onComplete_ = nullptr;
  if (complete) Loop::guard("tween complete", complete);
}

void Tween::releaseResources() {
  channels_.clear();
  onComplete_ = nullptr;
  onUpdate_ = nullptr;
}

double curveValue(double from, double to, const std::vector<double>& control, double e) {
  const std::size_t n = control.size();
  if (n == 0) return from + (to - from) * e;
  // Segment k runs from the midpoint before control k to the midpoint after it, pulled by control k;
  // the first starts at `from` and the last ends at `to`. Progress outside [0, 1] extends the end segments.
  double scaled = e * static_cast<double>(n);
  // Non-positive progress is handled before the cast, since a negative double cannot be converted
  // to an unsigned index. The minimum keeps e = 1 in the last segment, where u = 1 gives exactly
  // `to`.
  std::size_t k = scaled <= 0 ? 0 : std::min(n - 1, static_cast<std::size_t>(scaled));
  double u = scaled - static_cast<double>(k);
  double a = k == 0 ? from : (control[k - 1] + control[k]) / 2.0;
  double b = k == n - 1 ? to : (control[k] + control[k + 1]) / 2.0;
  double v = 1.0 - u;
  // From 0 to 100 with the single control 200, e = 0.5 gives 0 + 0.5 * 200 + 0.25 * 100 = 125.
  // With controls 10 and 30 the segments join at 20.
  return v * v * a + 2.0 * v * u * control[k] + u * u * b;
}

std::shared_ptr<Tween> to(const std::shared_ptr<EventDispatcher>& target, double seconds, Props props,
                          Options options, Scope* scope) {
  std::shared_ptr<Tween> tw;
  if (auto engine = TweenEngine::forCurrentLoop(true)) {
    tw = engine->start(target, seconds, std::move(props), std::move(options));
  } else {
    log::error("tween", "no loop is running; the tween does nothing");
    tw = TweenEngine::inactive();
  }
  // An inactive tween is adopted as well, so the scope's handling does not depend on whether the
  // start succeeded.
  if (scope) scope->adopt(tw);
  return tw;
}

std::shared_ptr<Tween> to(EventDispatcher& target, double seconds, Props props, Options options,
                          Scope* scope) {
  auto shared = target.weak_from_this().lock();
  // Goes on with a null target; with a loop present, the engine then returns an inactive tween.
  if (!shared) log::error("tween", "the target is not held by a shared pointer");
  return to(shared, seconds, std::move(props), std::move(options), scope);
}

void killTweensOf(const EventDispatcher* target) {
  if (auto engine = TweenEngine::forCurrentLoop(false)) engine->killTweensOf(target);
}

bool isTweening(const EventDispatcher* target) {
  auto engine = TweenEngine::forCurrentLoop(false);
  return engine && engine->isTweening(target);
}

std::size_t activeCount() {
  auto engine = TweenEngine::forCurrentLoop(false);
  return engine ? engine->activeCount() : 0;
}

}  // namespace platform::tween
