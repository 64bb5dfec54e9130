/*
 * Gives a loop one shared link that other threads can post through, and runs the registered turn
 * work from a hook on that loop. current() finds or makes the link; the hook owns it through a
 * guard, while gLinks holds weak references only. When the loop destroys its hooks, the guard
 * clears the loop pointer, so later posts return false, and then runs the loop-ended callback.
 */
#include "platform/sound/LoopLink.h"

#include <vector>

#include "platform/time/Loop.h"

namespace platform {
namespace {
std::mutex gMutex;
std::vector<std::weak_ptr<LoopLink>> gLinks;  // one per live loop that has one
std::function<void()> gTurnWork;
std::function<bool()> gTurnBusy;
std::function<void()> gLoopEnded;
}  // namespace

// Lives in the loop's hook: the loop destroys it with its hooks, which marks the link dead.
struct LoopLinkGuard {
  std::shared_ptr<LoopLink> link;
  explicit LoopLinkGuard(std::shared_ptr<LoopLink> l) : link(std::move(l)) {}
  ~LoopLinkGuard() {
    {
      std::lock_guard<std::mutex> lock(link->mutex_);
      link->loop_ = nullptr;
    }
    std::function<void()> ended;
    {
      std::lock_guard<std::mutex> lock(gMutex);
      // Copied out and called without the lock, since the callback may call back into LoopLink and
      // std::mutex is not recursive.
      ended = gLoopEnded;
    }
    if (ended) ended();
  }
};

std::shared_ptr<LoopLink> LoopLink::current() {
  Loop* loop = Loop::currentOrNull();
  if (!loop) return nullptr;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    std::shared_ptr<LoopLink> found;
    for (auto it = gLinks.begin(); it != gLinks.end();) {
      auto link = it->lock();
      // This takes the link's mutex while gMutex is held; code that holds a link's mutex must not
      // take gMutex, or the two could deadlock.
      if (!link || !link->alive()) {
        it = gLinks.erase(it);
        continue;
      }
      if (link->loop_ == loop) found = link;
      ++it;
    }
    if (found) return found;
  }
  auto link = std::make_shared<LoopLink>(loop);
  auto guard = std::make_shared<LoopLinkGuard>(link);
  loop->addHook(Loop::Step::Completions, [guard] {
    std::function<void()> work;
    {
      std::lock_guard<std::mutex> lock(gMutex);
      work = gTurnWork;
    }
    if (work) work();
  }, [] {
    std::function<bool()> busy;
    {
      std::lock_guard<std::mutex> lock(gMutex);
      busy = gTurnBusy;
    }
    return busy && busy();
  });
  std::lock_guard<std::mutex> lock(gMutex);
  gLinks.push_back(link);
  return link;
}

void LoopLink::setTurnWork(std::function<void()> fn, std::function<bool()> busy) {
  std::lock_guard<std::mutex> lock(gMutex);
  gTurnWork = std::move(fn);
  gTurnBusy = std::move(busy);
}

void LoopLink::setLoopEnded(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(gMutex);
  gLoopEnded = std::move(fn);
}

bool LoopLink::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!loop_) return false;
  // Posting under the mutex makes the guard's destructor wait, so the loop cannot clear its
  // pointer halfway through a post.
  loop_->post(std::move(fn));
  return true;
}

bool LoopLink::alive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loop_ != nullptr;
}

}  // namespace platform
