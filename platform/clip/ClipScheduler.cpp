#include "platform/clip/ClipScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/clip/Clip.h"
#include "platform/log/Log.h"

namespace platform {

ClipScheduler& ClipScheduler::instance() {
  static ClipScheduler* scheduler = new ClipScheduler;  // outlives clips held in static storage
  return *scheduler;
}

void ClipScheduler::add(Clip* clip) {
  clip->slot_ = slots_.size();
  slots_.push_back(clip);
}

void ClipScheduler::remove(Clip* clip) {
  if (clip->slot_ < slots_.size() && slots_[clip->slot_] == clip) {
    slots_[clip->slot_] = nullptr;
    ++holes_;
  }
  if (running_ == 0 && holes_ > 64 && holes_ * 2 > slots_.size()) compact();
}

void ClipScheduler::compact() {
  size_t out = 0;
  for (Clip* c : slots_) {
    if (!c) continue;
    c->slot_ = out;
    slots_[out++] = c;
  }
  slots_.resize(out);
  holes_ = 0;
}

void ClipScheduler::hook() {
  Loop* loop = Loop::currentOrNull();
  if (!loop) return;
  if (loop == loop_ && !token_.expired()) return;
  if (loop_ && !token_.expired()) loop_->removeHook(hookId_);
  auto token = std::make_shared<int>(0);
  token_ = token;
  loop_ = loop;
  hookId_ = loop->addHook(Loop::Step::Frame, [this, token] { runFrame(); }, [this] { return busy(); });
}

namespace {
template <class Fn>
void guarded(const Fn& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log::error("clip", "uncaught exception: ", e.what());
  } catch (...) {
    log::error("clip", "uncaught exception of unknown type");
  }
}
}  // namespace

bool ClipScheduler::busy() const {
  // A playing clip of one frame never moves.
  return std::any_of(slots_.begin(), slots_.end(), [](const Clip* c) {
    return c && (c->pending_ || (c->playing_ && c->totalFrames() > 1));
  });
}

void ClipScheduler::runFrame() {
  ++running_;
  // Clips created from here on start on a later turn.
  size_t n = slots_.size();
  for (size_t i = 0; i < n; ++i) {
    Clip* c = slots_[i];
    if (!c || !c->playing_ || c->pending_) continue;
    auto keep = c->weak_from_this().lock();
    if (!keep) continue;
    guarded([c] { c->advance(); });
  }
  // Clips that scripts make now wait for the next turn, so that a clip making clips cannot hold the turn.
  n = slots_.size();
  for (size_t i = 0; i < n; ++i) {
    Clip* c = slots_[i];
    if (!c || !c->pending_) continue;
    auto keep = c->weak_from_this().lock();
    if (!keep) continue;
    guarded([c] { c->runPending(); });
  }
  --running_;
  if (running_ == 0 && holes_ > 64 && holes_ * 2 > slots_.size()) compact();
}

}  // namespace platform
