#include "platform/nav/Navigator.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Stage.h"
#include "platform/input/KeyEvent.h"
#include "platform/log/Log.h"
#include "platform/time/Timer.h"

namespace platform {
namespace {
// Anything longer is a mistake that would hold every later push.
constexpr double kLongestTransitionMs = 60000;
}  // namespace

struct Navigator::Transition {
  std::shared_ptr<View> out;
  std::shared_ptr<View> in;
  double start = 0;
  double ms = 0;
  std::shared_ptr<Timer> timer;
  ListenerHandle onEnd;
  Loop* loop = nullptr;
  Loop::HookId hook = 0;
};

Navigator::Navigator(ViewRegistry& registry) : registry_(&registry) {
  keyListener_ = makeListener([this](Event& e) {
    auto* key = dynamic_cast<KeyEvent*>(&e);
    if (!key || key->keyCode() != kKeyBack) return;
    // The application never leaves on the back key, whether a view takes it or not.
    e.preventDefault();
    if (backKey()) e.stopImmediatePropagation();
  });
  stageAdded_ = on(events::kAddedToStage, [this](Event& e) {
    if (e.target() == this) attachStage();
  });
  stageRemoved_ = on(events::kRemovedFromStage, [this](Event& e) {
    if (e.target() == this) detachStage();
  });
}

Navigator::~Navigator() {
  *alive_ = false;
  if (transition_) {
    if (transition_->timer) transition_->timer->stop();
    if (transition_->loop && Loop::currentOrNull() == transition_->loop)
      transition_->loop->removeHook(transition_->hook);
  }
  if (holdLoop_ && Loop::currentOrNull() == holdLoop_) holdLoop_->removeHook(holdHook_);
  // Views that outlive the navigator (held elsewhere) must not reach it any more.
  for (const auto& child : children()) {
    if (auto* view = dynamic_cast<View*>(child.get())) view->navigator_ = nullptr;
  }
}

void Navigator::attachStage() {
  Stage* s = stage();
  if (!s || keyStage_ == s) return;
  detachStage();
  // Held weakly by the stage: a navigator that goes away leaves nothing registered there.
  s->addEventListener(events::kKeyDown, keyListener_, true);
  keyStage_ = s;
}

void Navigator::detachStage() {
  if (keyStage_) keyStage_->removeEventListener(events::kKeyDown, keyListener_);
  keyStage_ = nullptr;
}

bool Navigator::push(const std::string& name, NavDataPtr data, double transitionMs) {
  ViewFactory factory = registry_->find(name);
  if (!factory) {
    log::warn("nav", "view ", name, " is not built; it was pushed with ", data ? data->describe() : std::string("no data"));
    return false;
  }
  return push(name, std::move(factory), std::move(data), transitionMs);
}

bool Navigator::push(const std::string& name, ViewFactory factory, NavDataPtr data, double transitionMs) {
  if (!factory) {
    log::warn("nav", "view ", name, " is not built");
    return false;
  }
  if (!std::isfinite(transitionMs) || transitionMs > kLongestTransitionMs) {
    log::warn("nav", "push ", name, ": transition of ", transitionMs, " ms is out of range, made instant");
    transitionMs = 0;
  }
  log::debug("nav", "push ", name, " (", transitionMs, " ms) ",
             data ? data->describe() : std::string("no data"));
  queue_.push_back(Pending{name, std::move(factory), std::move(data), transitionMs});
  schedule();
  return true;
}

void Navigator::schedule() {
  if (scheduled_ || transition_ || queue_.empty()) return;
  Loop* loop = Loop::currentOrNull();
  if (!loop) {
    log::error("nav", "no loop is running: ", queue_.size(), " push(es) wait");
    return;
  }
  scheduled_ = true;
  loop->callLater([this, alive = alive_] {
    if (!*alive) return;
    scheduled_ = false;
    runQueued();
  });
}

void Navigator::runQueued() {
  // Only the pushes asked for before this step run now; those asked for meanwhile run at the next one,
  // so a view that pushes from its own notifications cannot hold up the loop.
  std::size_t n = queue_.size();
  while (n-- > 0 && !queue_.empty() && !transition_) {
    Pending p = std::move(queue_.front());
    queue_.pop_front();
    perform(std::move(p));
    if (!*alive_) return;
  }
  schedule();
}

void Navigator::notify(View& view, const char* what, void (View::*fn)()) {
  Loop::guard(std::string("nav: ") + view.viewName() + " " + what, [&] { (view.*fn)(); });
}

void Navigator::activeChanged() {
  Event e(events::kActiveViewChange);
  dispatchEvent(e);
}

void Navigator::perform(Pending p) {
  std::shared_ptr<View> in;
  Loop::guard("nav: building " + p.name, [&] { in = p.factory(); });
  if (!in) {
    log::error("nav", "view ", p.name, " could not be built: the navigator stays where it is");
    return;
  }
  if (in->phase_ != View::Phase::Created || in->parent()) {
    log::error("nav", "view ", p.name, " was pushed before: a push needs a new view");
    return;
  }
  auto keep = weak_from_this().lock();

  std::shared_ptr<View> out = top_;
  if (out) {
    out->setMouseEnabled(false);
    out->setMouseChildren(false);
    if (active_ == out.get()) {
      active_ = nullptr;
      out->phase_ = View::Phase::Inactive;
      notify(*out, "deactivation", &View::onDeactivate);
      activeChanged();
    }
  }

  in->viewName_ = p.name;
  in->setName(p.name);
  in->data_ = std::move(p.data);
  in->navigator_ = this;
  bool fade = p.ms > 0;
  in->setAlpha(fade ? 0 : 1);
  addChild(in);
  top_ = in;
  in->phase_ = View::Phase::Initialised;
  notify(*in, "initialisation", &View::onInit);
  in->phase_ = View::Phase::Shown;
  notify(*in, "creation complete", &View::onCreationComplete);

  if (fade && Loop::currentOrNull()) {
    startTransition(std::move(out), std::move(in), p.ms);
  } else {
    if (Loop* loop = Loop::currentOrNull(); loop && out) holdPointer(*loop);
    finish(std::move(out), std::move(in));
  }
}

void Navigator::startTransition(std::shared_ptr<View> out, std::shared_ptr<View> in, double ms) {
  Loop& loop = Loop::current();
  transition_ = std::make_unique<Transition>();
  Transition& t = *transition_;
  t.out = std::move(out);
  t.in = std::move(in);
  t.start = loop.now();
  t.ms = ms;
  t.loop = &loop;
  // Neither view takes the pointer while they cross-fade: a double tap cannot reach the incoming one.
  updatePointer();
  // The timer ends the fade at its exact time; the hook moves the alphas on every turn in between.
  t.timer = std::make_shared<Timer>(ms, 1);
  t.onEnd = t.timer->on(events::kTimer, [this](Event&) {
    if (!transition_) return;
    auto done = std::move(transition_);
    done->timer->stop();
    done->loop->removeHook(done->hook);
    updatePointer();
    finish(std::move(done->out), std::move(done->in));
    if (*alive_) schedule();
  });
  t.hook = loop.addHook(Loop::Step::Tweens, [this] { stepTransition(); }, [] { return true; });
  t.timer->start();
}

void Navigator::stepTransition() {
  if (!transition_) return;
  Transition& t = *transition_;
  double k = std::clamp((t.loop->now() - t.start) / t.ms, 0.0, 1.0);
  t.in->setAlpha(k);
  if (t.out) t.out->setAlpha(1 - k);
}

void Navigator::finish(std::shared_ptr<View> out, std::shared_ptr<View> in) {
  auto keep = weak_from_this().lock();
  if (out) {
    out->phase_ = View::Phase::Removed;
    notify(*out, "removal", &View::onRemove);
    out->navigator_ = nullptr;
    removeChild(out.get());
    if (Loop* loop = Loop::currentOrNull()) loop->deferRelease(out);
  }
  in->setAlpha(1);
  if (in == top_ && in->phase_ == View::Phase::Shown) {
    in->phase_ = View::Phase::Active;
    active_ = in.get();
    notify(*in, "activation", &View::onActivate);
    activeChanged();
  }
}

void Navigator::holdPointer(Loop& loop) {
  if (holdLoop_ && holdLoop_ != &loop) endHold();
  holdUntil_ = loop.now() + kInstantHoldMs;
  if (!holdLoop_) {
    holdLoop_ = &loop;
    // Looked at before each turn's input, so input from the end of the hold on is taken however late its
    // turn runs; the hold itself needs no turn (nothing is due for it).
    holdHook_ = loop.addHook(Loop::Step::Input, [this, alive = alive_] {
      if (*alive && holdLoop_ && holdLoop_->now() >= holdUntil_) endHold();
    });
  }
  updatePointer();
}

void Navigator::endHold() {
  if (!holdLoop_) return;
  if (Loop::currentOrNull() == holdLoop_) holdLoop_->removeHook(holdHook_);
  holdLoop_ = nullptr;
  updatePointer();
}

void Navigator::updatePointer() {
  setMouseChildren(takesPointer());
}

bool Navigator::backKey() {
  if (!active_) {
    log::debug("nav", "back key between views: nothing happens");
    return false;
  }
  auto keep = active_->shared_from_this();
  View& view = *active_;
  notify(view, "back key", &View::onBackKey);
  return true;
}

}  // namespace platform
