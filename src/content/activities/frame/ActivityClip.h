// Base of the activity controllers: takes over the root's named clips, routes the root's clicks by
// instance name, runs the end popup's buttons and ends with "complete" and `isGameOut` when the learner
// leaves.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "content/lib/Narrator.h"
#include "platform/clip/Clip.h"
#include "platform/event/EventDispatcher.h"

namespace platform {
class Scope;
}

namespace moa::activities {

class ActivityRoot;
class EndPopup;

class ActivityClip : public platform::EventDispatcher {
 public:
  static constexpr const char* kComplete = "complete";

  // Stops the root's timeline, copies its `isPlay` and the named clips it places (each only when
  // present), builds the narration player over the module's own sounds, and hears EXIT_CONTENTS on the
  // root with `out`.
  ActivityClip(ActivityRoot& root, std::initializer_list<const char*> clipNames);
  ~ActivityClip() override;

  // Stops hearing EXIT_CONTENTS on the root.
  virtual void fnRemoveEventListener();
  // Resume and pause what plays; nothing by default.
  virtual void fnActivity(platform::Event* e);
  virtual void fnDeActivity(platform::Event* e);
  // `init`, then `view`. `prefix`: the asset prefix of the controllers that take one.
  virtual void contentsStart(const std::string& prefix = {});

  // False after each `init`, true from the moment `out` runs.
  bool isGameOut = false;

  ActivityRoot& root() const { return mParent; }
  bool running() const { return isPlay; }
  lumora::Narrator& narrator() { return *narrator_; }
  // Whether the root's click routing is on (off while an end popup is open).
  bool routesClicks() const { return clickHandle_ != nullptr; }
  bool hearsPopup() const { return popupHandle_ != nullptr; }

 protected:
  virtual void init() = 0;
  virtual void view() = 0;
  // Leaving: every controller ends it with finishOut().
  virtual void out() = 0;
  // Clicks anywhere in the module, while routing is on.
  virtual void mParentClick(platform::Event& e) = 0;
  // The popup's buttons: "btnRetry" (a new game), "btnExit" (`out`), "btnNext" (the stage message).
  virtual void mcEndPopClick(platform::Event& e);
  // A retry's own steps between hiding the popup and the new `init` (the sentence test's sheet).
  virtual void beforeRetry() {}

  // A named clip copied at construction (null when the root does not place it), as T.
  template <class T = platform::Clip>
  std::shared_ptr<T> clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
  }

  // mParentClick on the whole root, on or off (twice in a row acts once).
  void routeClicks(bool on);
  // mcEndPopClick on the popup, on or off.
  void hearPopup(const std::shared_ptr<EndPopup>& popup, bool on);
  // Stops hearing EXIT_CONTENTS, clicks and the popup.
  void dropRootListeners();
  // The stage message MESSAGE_DIMM_BOOK carrying the root; nothing in this system hears it.
  void sendDimm();
  // Every playing sound stopped, then "complete": the last step of `out`; nothing may follow it.
  void finishOut();

  // The instance name of the event's target, or empty.
  static std::string targetName(const platform::Event& e);
  static platform::DisplayObject* targetOf(const platform::Event& e);

  // The module's scope: ticks, timers and tweens of the game end with the module.
  platform::Scope& scope() const;

  ActivityRoot& mParent;
  bool isPlay = false;
  std::shared_ptr<lumora::Narrator> narrator_;

 private:
  // The root, to tell whether it is still there when the controller outlives it.
  std::weak_ptr<platform::EventDispatcher> rootAlive_;
  std::map<std::string, platform::DisplayObjectPtr> clips_;
  platform::ListenerHandle exitHandle_;
  platform::ListenerHandle clickHandle_;
  platform::ListenerHandle popupHandle_;
  std::weak_ptr<EndPopup> popup_;
};

}  // namespace moa::activities
