/*
 * Keeps listeners by event type and delivers events along a path fixed before the first call.
 * Listeners may add, remove or release listeners and dispatchers while running, so dispatchEvent()
 * holds shared objects on the path and deliver() rechecks the registry before calling a listener.
 * The listenersChanged() hook runs after the registry is updated.
 */
#include "platform/event/EventDispatcher.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"

namespace platform {

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListener(const std::string& type, const ListenerHandle& handle, bool weak) {
  if (!handle) return;
  auto& list = listeners_[type];
  for (auto& e : list) {
    // A repeated handle is ignored, even with a different `weak` flag: the first registration
    // decides.
    if (e.weak.lock() == handle) return;
  }
  // Must be taken before the push. Expired weak entries do not count, so a list of nothing else is
  // treated as empty.
  bool first = std::none_of(list.begin(), list.end(), alive);
  list.push_back(Entry{handle, weak ? nullptr : handle});
  if (first) listenersChanged(type, true);
}

void EventDispatcher::removeEventListener(const std::string& type, const ListenerHandle& handle) {
  auto it = listeners_.find(type);
  if (it == listeners_.end() || !handle) return;
  auto& list = it->second;
  auto pos = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.weak.lock() == handle; });
  if (pos == list.end()) return;
  list.erase(pos);
  if (std::none_of(list.begin(), list.end(), alive)) {
    listeners_.erase(it);
    listenersChanged(type, false);
  }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto it = listeners_.find(type);
  return it != listeners_.end() && std::any_of(it->second.begin(), it->second.end(), alive);
}

ListenerHandle EventDispatcher::on(const std::string& type, Listener fn) {
  auto handle = makeListener(std::move(fn));
  addEventListener(type, handle);
  return handle;
}

void EventDispatcher::removeAllListeners() {
  // Moving the map out lets the hook see an empty registry and add listeners without disturbing
  // the loop.
  auto old = std::move(listeners_);
  listeners_.clear();
  for (auto& [type, list] : old) listenersChanged(type, false);
}

bool EventDispatcher::dispatchEvent(Event& event) {
  // Keep every object on the path alive: a listener may remove or release any of them.
  std::vector<std::shared_ptr<EventDispatcher>> keep;
  std::vector<EventDispatcher*> path;
  for (EventDispatcher* d = this; d; d = event.bubbles() ? d->eventParent() : nullptr) {
    path.push_back(d);
    // Objects without a shared owner stay on the path but cannot be held here.
    if (auto strong = d->weak_from_this().lock()) keep.push_back(std::move(strong));
  }
  event.target_ = this;
  // Clears stops left from an earlier dispatch, so an event object can be sent again.
  event.stopped_ = event.immediateStopped_ = false;
  for (std::size_t i = 0; i < path.size() && !event.stopped_; ++i) {
    event.phase_ = i == 0 ? Event::Phase::AtTarget : Event::Phase::Bubbling;
    event.currentTarget_ = path[i];
    path[i]->deliver(event);
  }
  event.phase_ = Event::Phase::None;
  event.currentTarget_ = nullptr;
  return !event.prevented_;
}

void EventDispatcher::deliver(Event& event) {
  auto it = listeners_.find(event.type());
  if (it == listeners_.end()) return;
  // Snapshot: listeners added now wait for the next dispatch; those removed now are skipped below.
  // Held weakly, so a weak listener whose owner lets go during this dispatch is not called.
  std::vector<std::weak_ptr<Listener>> snapshot;
  snapshot.reserve(it->second.size());
  for (auto& e : it->second) {
    if (!e.weak.expired()) snapshot.push_back(e.weak);
  }
  // The loop reads listeners_ after a listener has run, which may have released this object.
  auto keepSelf = weak_from_this().lock();
  for (auto& weakHandle : snapshot) {
    // The lock keeps the function alive during its own call, even if it removes itself.
    ListenerHandle handle = weakHandle.lock();
    if (!handle) continue;
    // Looked up afresh because a listener may have changed the map. If A removes B and adds D,
    // then A and C run, and D waits.
    auto cur = listeners_.find(event.type());
    if (cur == listeners_.end()) return;
    bool registered = std::any_of(cur->second.begin(), cur->second.end(),
                                  [&](const Entry& e) { return e.weak.lock() == handle; });
    if (!registered) continue;
    try {
      (*handle)(event);
    } catch (const std::exception& e) {
      // A failing listener is logged and does not stop the remaining listeners or ancestors.
      log::error("event", "listener for \"", event.type(), "\" failed: ", e.what());
    } catch (...) {
      log::error("event", "listener for \"", event.type(), "\" failed");
    }
    if (event.immediateStopped_) return;
  }
}

}  // namespace platform
