// Owns what a screen, player or module starts (timers, ticks, tweens, sounds, loads) and closes it all.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/time/Closable.h"
#include "platform/time/Timer.h"

namespace platform {

class Scope : public Closable {
 public:
  Scope();
  // A child scope closes when its parent does.
  explicit Scope(Scope& parent);
  ~Scope() override;
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // A new timer owned by this scope (not started).
  std::shared_ptr<Timer> timer(double delayMs, int repeatCount = 0);
  // A started tick owned by this scope.
  std::shared_ptr<FrameTick> onFrame(std::function<void()> fn);
  // Runs at the end of the turn unless the scope has closed by then.
  void callLater(std::function<void()> fn);
  // Calls `fn` once after `ms` unless the scope closes first.
  std::shared_ptr<Timer> after(double ms, std::function<void()> fn);

  // Takes ownership; adopting into a closed scope closes the object at once.
  void adopt(std::shared_ptr<Closable> obj);
  template <class T>
  std::shared_ptr<T> own(std::shared_ptr<T> obj) {
    adopt(obj);
    return obj;
  }

  void close() override;
  bool closed() const { return *closed_; }
  // Set once the scope closes (or is destroyed); callbacks that outlive the scope can test it.
  std::shared_ptr<const bool> closedFlag() const { return closed_; }

 private:
  std::vector<std::shared_ptr<Closable>> owned_;
  std::shared_ptr<bool> closed_ = std::make_shared<bool>(false);
  std::shared_ptr<Closable> link_;  // registered with the parent
};

}  // namespace platform
