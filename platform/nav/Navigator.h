// The stack navigator of screens: pushes with cross-fades, the views' lifecycle, the device back key.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "platform/display/Container.h"
#include "platform/event/EventDispatcher.h"
#include "platform/nav/NavData.h"
#include "platform/nav/View.h"
#include "platform/nav/ViewRegistry.h"
#include "platform/time/Loop.h"

namespace platform {

class Timer;

namespace events {
// On the navigator, each time a view becomes active or stops being active (activeView() tells which).
inline constexpr const char* kActiveViewChange = "activeViewChange";
}  // namespace events

// Views are children of the navigator, the newest on top. Only push exists: nothing is ever popped.
//
// A push runs at the deferred step of the loop turn (never inside the caller's dispatch), after every
// push asked for before it, and only once the running transition has ended. One push, from A to B:
//   A deactivation (A takes no pointer input from here on), B initialisation, B creation complete,
//   then the cross-fade (B's alpha 0 -> 1, A's 1 -> 0, linear over the duration), and at its end
//   A removal (A leaves the display and is destroyed at the end of the turn), B activation.
// B takes pointer input from its activation on, as it takes the back key: no view takes any during the
// cross-fade.
// A 0 ms push runs all of it in the same turn; when it replaces a view, the views then take no pointer
// input for kInstantHoldMs (the back key is not held), so that the second tap of a double tap does not
// reach what lies under it on B. Application activation and deactivation touch no view.
class Navigator : public Container {
 public:
  // How long a view shown by a 0 ms push in place of another takes no pointer input.
  static constexpr double kInstantHoldMs = 300;

  explicit Navigator(ViewRegistry& registry = ViewRegistry::global());
  ~Navigator() override;

  ViewRegistry& registry() { return *registry_; }
  // Registers in this navigator's registry.
  void registerView(const std::string& name, ViewFactory factory) {
    registry_->add(name, std::move(factory));
  }
  template <class T>
  void registerView(const std::string& name) {
    registry_->add<T>(name);
  }

  // Asks for a push of the view registered as `name`, with `data` (or none), cross-fading over
  // `transitionMs` (0 or less: at once; beyond a minute or not finite: at once, with a warning). A name with
  // no registration logs a warning and the navigator stays where it is (false).
  bool push(const std::string& name, NavDataPtr data = nullptr, double transitionMs = 0);
  // The same with a factory of one's own; `name` becomes the view's name. False when the factory is empty.
  bool push(const std::string& name, ViewFactory factory, NavDataPtr data, double transitionMs);

  // The view that takes the back key: null before the first activation and between a deactivation and
  // the next activation.
  View* activeView() const { return active_; }
  std::string activeViewName() const { return active_ ? active_->viewName() : std::string(); }
  // The newest view (the incoming one while a transition runs), or null.
  View* topView() const { return top_.get(); }
  bool inTransition() const { return transition_ != nullptr; }
  // Whether the views take pointer input: not during a cross-fade, nor while a view shown at once holds.
  bool takesPointer() const { return !transition_ && !holdLoop_; }
  // The time from which a view shown at once takes pointer input again (meaningful while it holds).
  double pointerHeldUntil() const { return holdLoop_ ? holdUntil_ : 0; }
  std::size_t pendingPushes() const { return queue_.size(); }

  // The device back key. It is always consumed (never pops, never leaves the application); it reaches
  // the active view's onBackKey once, and nothing between views. True when a view took it.
  // While the navigator is on a stage it also takes kKeyBack from the stage's keyDown, preventing its
  // default action; other keys pass untouched.
  bool backKey();

  std::string typeName() const override { return "Navigator"; }

 private:
  struct Pending {
    std::string name;
    ViewFactory factory;
    NavDataPtr data;
    double ms = 0;
  };
  struct Transition;

  void schedule();
  void runQueued();
  void perform(Pending p);
  void startTransition(std::shared_ptr<View> out, std::shared_ptr<View> in, double ms);
  void stepTransition();
  void finish(std::shared_ptr<View> out, std::shared_ptr<View> in);
  void holdPointer(Loop& loop);
  void endHold();
  void updatePointer();
  void notify(View& view, const char* what, void (View::*fn)());
  void activeChanged();
  void attachStage();
  void detachStage();

  ViewRegistry* registry_;
  std::deque<Pending> queue_;
  bool scheduled_ = false;
  std::shared_ptr<View> top_;
  View* active_ = nullptr;
  std::unique_ptr<Transition> transition_;
  // The pointer hold after a 0 ms push: until when, and the loop whose hook ends it (null: no hold).
  double holdUntil_ = 0;
  Loop* holdLoop_ = nullptr;
  Loop::HookId holdHook_ = 0;
  ListenerHandle keyListener_;
  ListenerHandle stageAdded_;
  ListenerHandle stageRemoved_;
  EventDispatcher* keyStage_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using NavigatorPtr = std::shared_ptr<Navigator>;

}  // namespace platform
