/*
 * Keeps the tweens of each loop and steps them from a hook on that loop. start() checks the
 * properties, builds the channels and takes clashing properties away from older tweens of the same
 * target. tweens_ owns the tweens, while byTarget_ holds raw pointers into it for lookup by
 * target, so an entry must leave byTarget_ before its tween is let go. Elsewhere tweens are ended
 * only by clearing active_; step() alone removes them, which keeps both lists stable while
 * callbacks run.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/log/Log.h"
#include "platform/time/Loop.h"

namespace platform::tween {
namespace {
// One engine per living loop. The loop's hook owns its engine, so an engine dies with its loop and a
// later loop at the same address finds no stale engine here.
std::vector<std::weak_ptr<TweenEngine>>& engines() {
  static std::vector<std::weak_ptr<TweenEngine>> all;
  return all;
}
}  // namespace

TweenEngine::~TweenEngine() {
  // Callers may still hold these tweens, which would otherwise report themselves active for good.
  for (auto& t : tweens_) t->active_ = false;
}

std::shared_ptr<TweenEngine> TweenEngine::forCurrentLoop(bool create) {
  Loop* loop = Loop::currentOrNull();
  if (!loop) return nullptr;
  auto& all = engines();
  // Engines of loops that are gone are dropped here, before the search by loop address.
  std::erase_if(all, [](const std::weak_ptr<TweenEngine>& w) { return w.expired(); });
  for (auto& w : all) {
    auto e = w.lock();
    if (e && e->loop_ == loop) return e;
  }
  if (!create) return nullptr;
  auto e = std::make_shared<TweenEngine>(*loop);
  all.push_back(e);
  // The hook's closures hold the only lasting shared references to the engine; the list above
  // holds it weakly.
  loop->addHook(Loop::Step::Tweens, [e] { e->step(); }, [e] { return e->activeCount() > 0; });
  return e;
}

double TweenEngine::now() const {
  return loop_->now();
}

std::shared_ptr<Tween> TweenEngine::start(const std::shared_ptr<EventDispatcher>& target, double seconds,
                                          Props props, Options options) {
  auto tw = inactive();
  if (!target) {
    log::error("tween", "a tween needs a target");
    return tw;
  }
  tw->engine_ = weak_from_this();
  tw->target_ = target;
  tw->key_ = target.get();
  tw->display_ = dynamic_cast<DisplayObject*>(target.get());
  // A null ease, such as byName() returns for an unknown name, falls back to quadOut.
  tw->ease_ = options.ease ? options.ease : ease::quadOut;
  tw->onComplete_ = std::move(options.onComplete);
  tw->onUpdate_ = std::move(options.onUpdate);
  // Negative, infinite and NaN times become 0, so such a tween jumps to its end on its first step
  // after the delay; 0.5 becomes 500.
  auto ms = [](double s) { return std::isfinite(s) && s > 0 ? s * 1000.0 : 0.0; };
  tw->durationMs_ = ms(seconds);
  tw->delayMs_ = ms(options.delay);
  tw->createdAt_ = now();

  static const std::pair<const char*, Tween::Builtin> builtins[] = {
      {"x", Tween::Builtin::X},
      {"y", Tween::Builtin::Y},
      {"scaleX", Tween::Builtin::ScaleX},
      {"scaleY", Tween::Builtin::ScaleY},
      {"rotation", Tween::Builtin::Rotation},
      {"alpha", Tween::Builtin::Alpha},
      {"width", Tween::Builtin::Width},
      {"height", Tween::Builtin::Height},
  };
  for (auto& p : props) {
    Tween::Channel c;
    c.name = std::move(p.name);
    c.to = p.to;
    // A full pair of accessors wins even over a built-in name: "x" with get and set uses those.
    // With only one of the two, the property is treated as if it had neither.
    if (p.get && p.set) {
      c.get = std::move(p.get);
      c.set = std::move(p.set);
    } else {
      for (auto& [name, id] : builtins) {
        if (c.name == name) c.builtin = id;
      }
      if (c.builtin == Tween::Builtin::None) {
        log::error("tween", "property \"", c.name, "\" is not built in and has no getter and setter");
        // Only this property is skipped. A tween left without channels still runs for its duration
        // and calls its callbacks.
        continue;
      }
      if (!tw->display_) {
        log::error("tween", "property \"", c.name, "\" needs a display object");
        continue;
      }
    }
    if (!std::isfinite(c.to)) {
      log::error("tween", "property \"", c.name, "\" has no finite end value");
      continue;
    }
    // A property named twice keeps its last value.
    std::erase_if(tw->channels_, [&](const Tween::Channel& o) { return o.name == c.name; });
    tw->channels_.push_back(std::move(c));
  }
  // Values are appended in the order of the points, so each channel gets its own list, and a point
  // may leave out properties.
  for (const auto& point : options.curve) {
    for (const auto& [name, value] : point) {
      auto it = std::find_if(tw->channels_.begin(), tw->channels_.end(),
                             [&name = name](const Tween::Channel& c) { return c.name == name; });
      if (it == tw->channels_.end()) {
        log::warn("tween", "control point names \"", name, "\", which the tween does not move");
      } else {
        it->control.push_back(value);
      }
    }
  }
  tw->live_ = tw->channels_.size();
  tw->active_ = true;
  // Must come before the tween is entered in byTarget_, or it would find itself there and take its
  // own properties.
  takeOver(*tw);
  tweens_.push_back(tw);
  byTarget_[tw->key_].push_back(tw.get());
  return tw;
}

void TweenEngine::takeOver(const Tween& fresh) {
  if (fresh.channels_.empty()) return;
  double t = now();
  double s2 = fresh.startTime(t);
  double e2 = fresh.endTime(t);
  auto it = byTarget_.find(fresh.key_);
  if (it == byTarget_.end()) return;
  for (Tween* old : it->second) {
    // The key is a bare address, which a new object may reuse after the old target died; such
    // leftovers are passed over.
    if (!old->active_ || old->target_.expired()) continue;
    double s1 = old->startTime(t);
    double e1 = old->endTime(t);
    // Overlapping stretches of time, or the new one landing inside the old one (a zero-length tween).
    if (!(s2 < e1 && s1 < e2) && !(s2 == e2 && s1 <= s2 && s2 < e1)) continue;
    for (auto& c : old->channels_) {
      if (c.taken) continue;
      bool named = std::any_of(fresh.channels_.begin(), fresh.channels_.end(),
                               [&](const Tween::Channel& f) { return f.name == c.name; });
      if (named) {
        // The old tween loses the property at once, even if the new one still has a delay to wait
        // out.
        c.taken = true;
        --old->live_;
      }
    }
    if (old->live_ == 0) old->active_ = false;  // silently: no completion
  }
}

void TweenEngine::step() {
  // A callback that leads back here must not advance the tweens again or compact the list under
  // the outer loop.
  if (stepping_) return;
  stepping_ = true;
  double t = now();
  // Tweens started during this step wait for the next one.
  std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The copy keeps the tween alive and in reach when a callback starts another one and tweens_
    // reallocates. The index stays valid because nothing is removed during this loop.
    std::shared_ptr<Tween> tw = tweens_[i];
    // An earlier tween's callback in this same step may have killed or replaced this one.
    if (!tw->active_) continue;
    bool ended = false;
    try {
      ended = tw->advance(t);
    } catch (const std::exception& e) {
      log::error("tween", "setting a property failed: ", e.what());
      // A throwing accessor ends its tween without completion instead of failing again on each
      // step.
      tw->active_ = false;
    } catch (...) {
      log::error("tween", "setting a property failed");
      tw->active_ = false;
    }
    if (ended) tw->finish();
  }
  stepping_ = false;
  // Ended tweens leave the list first; their closures go afterwards, since what those own may start or
  // kill tweens as it is destroyed.
  std::vector<std::shared_ptr<Tween>> ended;
  // Moves the active tweens to the front in their old order. No callback runs in this pass, so the
  // list cannot change under it.
  auto kept = tweens_.begin();
  for (auto& tw : tweens_) {
    if (tw->active_) {
      *kept++ = std::move(tw);
    } else {
      ended.push_back(std::move(tw));
    }
  }
  tweens_.erase(kept, tweens_.end());
  for (auto& tw : ended) {
    // `ended` still owns these tweens, so the raw pointers stay valid until they are erased here.
    auto it = byTarget_.find(tw->key_);
    if (it == byTarget_.end()) continue;
    std::erase(it->second, tw.get());
    if (it->second.empty()) byTarget_.erase(it);
  }
  for (auto& tw : ended) tw->releaseResources();
}

void TweenEngine::killTweensOf(const EventDispatcher* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  // The entries stay until the next step() removes them, so this may be called from a callback.
  for (Tween* tw : it->second) tw->active_ = false;
}

bool TweenEngine::isTweening(const EventDispatcher* target) const {
  auto it = byTarget_.find(target);
  return it != byTarget_.end() && std::any_of(it->second.begin(), it->second.end(), [](const Tween* tw) {
           // A tween whose target died keeps its flag until it is next advanced, and must not
           // count for a new object at the same address.
           return tw->active_ && !tw->target_.expired();
         });
}

std::size_t TweenEngine::activeCount() const {
  // Tweens that are paused or waiting out their delay are included.
  return static_cast<std::size_t>(std::count_if(
      tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& tw) { return tw->active_; }));
}

}  // namespace platform::tween
