#include "platform/time/Loop.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/display/Stage.h"
#include "platform/log/Log.h"
#include "platform/time/Timer.h"

namespace platform {
namespace {
Loop* gCurrent = nullptr;
uint64_t gTimerSeq = 0;
}  // namespace

Loop::Loop(Clock& clock) : clock_(clock), previous_(gCurrent) {
  gCurrent = this;
  nextFrameAt_ = clock_.now();
  FrameBroadcast::setCurrent(this);
}

Loop::~Loop() {
  for (Timer* t : timers_) t->running_ = false, t->loop_ = nullptr;
  for (FrameTick* t : ticks_) t->running_ = false, t->loop_ = nullptr;
  timers_.clear();
  ticks_.clear();
  later_.clear();
  released_.clear();
  gCurrent = previous_;
  FrameBroadcast::setCurrent(previous_);
}

Loop& Loop::current() {
  if (!gCurrent) throw std::logic_error("no loop is running");
  return *gCurrent;
}
Loop* Loop::currentOrNull() { return gCurrent; }

double Loop::frameRate() const {
  Stage* s = Stage::current();
  return s ? s->frameRate() : 30.0;
}

void Loop::postInput(std::function<void()> fn) { input_.push_back(std::move(fn)); }

void Loop::post(std::function<void()> fn) {
  std::function<void()> wake;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
    wake = wake_;
  }
  if (wake) wake();
}

void Loop::setWakeup(std::function<void()> wake) {
  std::lock_guard<std::mutex> lock(postMutex_);
  wake_ = std::move(wake);
}

void Loop::callLater(std::function<void()> fn) { later_.push_back(std::move(fn)); }
void Loop::deferRelease(std::shared_ptr<void> obj) {
  if (obj) released_.push_back(std::move(obj));
}

Loop::HookId Loop::addHook(Step step, std::function<void()> fn, std::function<bool()> busy) {
  hooks_.push_back(Hook{nextHook_, step, std::move(fn), std::move(busy)});
  return nextHook_++;
}

void Loop::removeHook(HookId id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const Hook& h) { return h.id == id; }),
               hooks_.end());
}

void Loop::guard(const std::string& origin, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log::error(origin, "uncaught exception: ", e.what());
  } catch (...) {
    log::error(origin, "uncaught exception of unknown type");
  }
}

void Loop::runTurn() {
  // 1. input: its hooks first, so that they may ready the tree for input that comes at this time
  runHooks(Step::Input);
  std::deque<std::function<void()>> input;
  input.swap(input_);
  for (auto& fn : input) guard("input", fn);
  // 2. timers
  runTimers();
  runHooks(Step::Timers);
  // 3. frame
  if (clock_.now() >= nextFrameAt_) {
    runFrame();
    double interval = frameInterval();
    nextFrameAt_ += interval;
    if (nextFrameAt_ <= clock_.now()) nextFrameAt_ = clock_.now() + interval;  // fell behind: skip
  }
  // 4. tweens
  runHooks(Step::Tweens);
  // 5. completions
  runCompletions();
  runHooks(Step::Completions);
  // 6. deferred
  runHooks(Step::Deferred);
  runDeferred();
  // 7. render
  runHooks(Step::Render);
}

void Loop::runTimers() {
  double now = clock_.now();
  // Min-heap on (due time, start order).
  auto later = [](const DueTimer& a, const DueTimer& b) {
    return a.due > b.due || (a.due == b.due && a.seq > b.seq);
  };
  auto queue = [&](Timer* t, double due) {
    ++t->queued_;
    due_.push_back(DueTimer{due, t->startSeq_, t});
    std::push_heap(due_.begin(), due_.end(), later);
  };
  due_.clear();
  for (Timer* t : timers_) {
    if (t->running_ && t->dueAt_ <= now) queue(t, t->dueAt_);
  }
  int firings = 0;
  while (!due_.empty()) {
    std::pop_heap(due_.begin(), due_.end(), later);
    DueTimer d = due_.back();
    due_.pop_back();
    Timer* t = d.timer;  // removeTimer nulls it, so a stopped or destroyed timer is never touched
    if (!t) continue;
    --t->queued_;
    if (!t->running_ || t->dueAt_ > now) continue;
    if (t->dueAt_ != d.due || t->startSeq_ != d.seq) {
      queue(t, t->dueAt_);
      continue;
    }
    if (++firings > 10000) {
      log::warn("loop", "timers still due after 10000 firings in one turn");
      for (auto& rest : due_) {
        if (rest.timer) --rest.timer->queued_;
      }
      due_.clear();
      return;
    }
    // A timer that is behind fires again in this turn, in order; queued now because the timer may be
    // gone once it has fired.
    double next = t->dueAt_ + t->delay_;
    if (next <= now) queue(t, next);
    t->fire();
  }
}

void Loop::runFrame() {
  ++frameCount_;
  auto ticks = ticks_;
  for (FrameTick* t : ticks) {
    if (std::find(ticks_.begin(), ticks_.end(), t) == ticks_.end() || !t->running_) continue;
    auto fn = t->fn_;  // the callback may destroy its own tick
    guard("tick", fn);
  }
  // enterFrame to every listening object; the snapshot is kept alive while it runs.
  std::vector<std::shared_ptr<EventDispatcher>> objs;
  objs.reserve(frameListeners_.size());
  for (DisplayObject* d : frameListeners_) {
    if (auto s = d->weak_from_this().lock()) objs.push_back(std::move(s));
  }
  for (auto& o : objs) {
    auto* d = static_cast<DisplayObject*>(o.get());
    if (std::find(frameListeners_.begin(), frameListeners_.end(), d) == frameListeners_.end()) continue;
    guard("enterFrame", [&] {
      Event e(events::kEnterFrame);
      o->dispatchEvent(e);
    });
  }
  runHooks(Step::Frame);
}

void Loop::runHooks(Step step) {
  std::vector<std::pair<HookId, std::function<void()>>> run;
  for (auto& h : hooks_) {
    if (h.step == step) run.emplace_back(h.id, h.fn);
  }
  for (auto& [id, fn] : run) {
    bool alive = std::any_of(hooks_.begin(), hooks_.end(), [&, id = id](const Hook& h) { return h.id == id; });
    if (alive) guard("loop", fn);
  }
}

void Loop::runCompletions() {
  std::deque<std::function<void()>> posted;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted.swap(posted_);
  }
  for (auto& fn : posted) guard("completion", fn);
}

void Loop::runDeferred() {
  std::deque<std::function<void()>> later;
  later.swap(later_);
  for (auto& fn : later) guard("callLater", fn);
  auto released = std::move(released_);
  released_.clear();
  released.clear();  // destructors run here, outside any dispatch
}

void Loop::advance(double ms) {
  if (!clock_.isVirtual()) throw std::logic_error("advance needs a virtual clock");
  auto& clock = static_cast<VirtualClock&>(clock_);
  double target = clock.now() + ms;
  // Waiting input and completions run on the next frame boundary, as a host running frames would run them.
  for (;;) {
    double next = hasPending() ? nextTurnAt() : nextScheduled();
    if (next > target) break;
    clock.set(next);
    runTurn();
  }
  clock.set(target);
  runTurn();
  // Work queued by the last turn (call-laters, completions) runs at the same virtual time.
  for (int i = 0; i < 100 && hasPending(); ++i) runTurn();
}

double Loop::nextDue() const {
  return hasPending() ? clock_.now() : nextScheduled();  // input or completions wait for a turn
}

double Loop::nextScheduled() const {
  // A frame boundary passed while nothing wanted frames is due now.
  double next = wantsFrames() ? std::max(nextFrameAt_, clock_.now()) : std::numeric_limits<double>::infinity();
  for (Timer* t : timers_) {
    if (t->running_) next = std::min(next, t->dueAt_);
  }
  return next;
}

bool Loop::wantsFrames() const {
  if (!frameListeners_.empty()) return true;
  if (std::any_of(ticks_.begin(), ticks_.end(), [](const FrameTick* t) { return t->running_; })) return true;
  return std::any_of(hooks_.begin(), hooks_.end(), [](const Hook& h) { return h.busy && h.busy(); });
}

double Loop::nextTurnAt() const {
  return std::min(nextScheduled(), std::max(nextFrameAt_, clock_.now()));
}

bool Loop::hasPending() const {
  std::lock_guard<std::mutex> lock(postMutex_);
  return !input_.empty() || !posted_.empty() || !later_.empty() || !released_.empty();
}

void Loop::subscribe(DisplayObject* obj) {
  if (std::find(frameListeners_.begin(), frameListeners_.end(), obj) == frameListeners_.end()) {
    frameListeners_.push_back(obj);
  }
}

void Loop::unsubscribe(DisplayObject* obj) {
  frameListeners_.erase(std::remove(frameListeners_.begin(), frameListeners_.end(), obj), frameListeners_.end());
}

// The list of running timers is unordered (due order comes from due times and start order), so a timer
// keeps its index and leaves in constant time.
void Loop::addTimer(Timer* t) {
  t->startSeq_ = ++gTimerSeq;
  if (t->slot_ < timers_.size() && timers_[t->slot_] == t) return;
  t->slot_ = timers_.size();
  timers_.push_back(t);
}
void Loop::removeTimer(Timer* t) {
  if (t->slot_ < timers_.size() && timers_[t->slot_] == t) {
    Timer* last = timers_.back();
    timers_[t->slot_] = last;
    last->slot_ = t->slot_;
    timers_.pop_back();
  }
  if (t->queued_ > 0) {
    for (auto& d : due_) {
      if (d.timer == t) d.timer = nullptr;
    }
    t->queued_ = 0;
  }
}
void Loop::addTick(FrameTick* t) {
  if (std::find(ticks_.begin(), ticks_.end(), t) == ticks_.end()) ticks_.push_back(t);
}
void Loop::removeTick(FrameTick* t) { ticks_.erase(std::remove(ticks_.begin(), ticks_.end(), t), ticks_.end()); }

}  // namespace platform
