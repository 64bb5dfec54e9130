// Listener registry and dispatch: listeners by handle, bubbling through the dispatcher's parents.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/event/Event.h"

namespace platform {

using Listener = std::function<void(Event&)>;
// A listener's identity: adding the same handle twice adds it once; removing it by the same handle.
using ListenerHandle = std::shared_ptr<Listener>;

inline ListenerHandle makeListener(Listener fn) { return std::make_shared<Listener>(std::move(fn)); }

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher();

  // A weak listener is not kept alive by the registration; it is dropped once its owner lets it go.
  void addEventListener(const std::string& type, const ListenerHandle& handle, bool weak = false);
  void removeEventListener(const std::string& type, const ListenerHandle& handle);
  bool hasEventListener(const std::string& type) const;
  // Adds a new listener and returns its handle, for callers that keep the handle to remove it later.
  ListenerHandle on(const std::string& type, Listener fn);
  void removeAllListeners();

  // Dispatches to this object, then, when the event bubbles, to every ancestor in turn. The path is
  // taken at the start and kept alive until the end. Returns false when the default was prevented.
  bool dispatchEvent(Event& event);

  // The next dispatcher up the bubbling path (display objects: the parent).
  virtual EventDispatcher* eventParent() const { return nullptr; }

 protected:
  // Called when a type gains its first or loses its last listener (frame ticks register on this).
  virtual void listenersChanged(const std::string& /*type*/, bool /*hasListeners*/) {}

 private:
  struct Entry {
    std::weak_ptr<Listener> weak;
    ListenerHandle strong;  // null for a weak registration
  };
  void deliver(Event& event);
  static bool alive(const Entry& e) { return !e.weak.expired(); }

  std::unordered_map<std::string, std::vector<Entry>> listeners_;
};

}  // namespace platform
