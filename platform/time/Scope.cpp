#include "platform/time/Scope.h"

#include "platform/time/Loop.h"

namespace platform {
namespace {
// Closes a child scope from its parent without owning it.
class ScopeLink : public Closable {
 public:
  explicit ScopeLink(Scope* s) : scope_(s) {}
  void close() override {
    if (Scope* s = scope_) {
      scope_ = nullptr;
      s->close();
    }
  }
  void detach() { scope_ = nullptr; }

 private:
  Scope* scope_;
};
}  // namespace

Scope::Scope() = default;

Scope::Scope(Scope& parent) {
  link_ = std::make_shared<ScopeLink>(this);
  parent.adopt(link_);
}

Scope::~Scope() {
  if (link_) static_cast<ScopeLink&>(*link_).detach();
  close();
}

std::shared_ptr<Timer> Scope::timer(double delayMs, int repeatCount) {
  return own(std::make_shared<Timer>(delayMs, repeatCount));
}

std::shared_ptr<FrameTick> Scope::onFrame(std::function<void()> fn) {
  auto t = std::make_shared<FrameTick>(std::move(fn));
  if (!closed()) t->start();
  return own(t);
}

void Scope::callLater(std::function<void()> fn) {
  if (closed()) return;
  Loop::current().callLater([flag = closedFlag(), fn = std::move(fn)] {
    if (!*flag) fn();
  });
}

std::shared_ptr<Timer> Scope::after(double ms, std::function<void()> fn) {
  auto t = timer(ms, 1);
  t->on(events::kTimerComplete, [flag = closedFlag(), fn = std::move(fn)](Event&) {
    if (!*flag) fn();
  });
  if (!closed()) t->start();
  return t;
}

void Scope::adopt(std::shared_ptr<Closable> obj) {
  if (!obj) return;
  if (closed()) {
    obj->close();
    return;
  }
  // A long-lived scope lets go of what has finished (ended tweens) whenever its list doubles.
  std::size_t n = owned_.size();
  if (n >= 64 && (n & (n - 1)) == 0) {
    auto* loop = Loop::currentOrNull();
    std::vector<std::shared_ptr<Closable>> kept;
    kept.reserve(n);
    for (auto& o : owned_) {
      if (!o->finished()) {
        kept.push_back(std::move(o));
      } else if (loop) {
        loop->deferRelease(std::move(o));  // it may be running right now
      }
    }
    owned_.swap(kept);
  }
  owned_.push_back(std::move(obj));
}

void Scope::close() {
  if (*closed_) return;
  *closed_ = true;
  auto owned = std::move(owned_);
  owned_.clear();
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) (*it)->close();
  if (auto* loop = Loop::currentOrNull()) {
    // Let the objects go at the end of the turn: one of them may be running right now.
    for (auto& o : owned) loop->deferRelease(o);
  }
}

}  // namespace platform
