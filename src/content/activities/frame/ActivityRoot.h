// Base of the activity modules' roots: the start wait, the building of the controller, the return to
// the hub's menu, and the handlers of the host commands.
#pragma once

#include <memory>
#include <string>

#include "content/lib/ContentRoot.h"
#include "content/lib/HubContract.h"
#include "platform/time/Timer.h"

namespace moa::activities {

class ActivityClip;

class ActivityRoot : public content::ContentRoot {
 public:
  // The menu key of the English and the arithmetic hubs.
  static constexpr const char* kMenuKey = "0";

  // The first frame's part: stops the timeline and arranges that reaching the display calls
  // fnAddToStage. A subclass puts its placed clips in their first state in its own constructor.
  ActivityRoot(const platform::ClipInit& init, platform::ModuleContext context);
  ~ActivityRoot() override;

  // Starts the wait for the display stage and puts the end popup in place (placeInStart()).
  void contentsStart() override;
  // Begins the per-frame wait; a second call while it runs, or once the controller is built, does nothing.
  void fnAddToStage();
  // One tick of the wait: builds and starts the controller once `main` has a display stage.
  void fnFindChilds();
  // The controller's "complete": returns to the menu when its `isGameOut` is set.
  void mClipComplete();
  // Host commands (nothing in this system sends them).
  void fnActivity(platform::Event* e);
  void fnDeActivity(platform::Event* e);
  void fnExitContents(platform::Event* e);
  void fnRemoveEventListener(platform::Event* e);

  // `isPlay` of the root: cleared when it returns to the menu.
  bool isPlay = false;
  const std::shared_ptr<ActivityClip>& mClip() const { return mClip_; }
  bool waiting() const { return wait_ != nullptr && wait_->running(); }
  // How often the root asked its hub for the menu (tests read it).
  int returns() const { return returns_; }

 protected:
  // The controller of this activity, built once per load.
  virtual std::shared_ptr<ActivityClip> makeController() = 0;
  // Starts the controller; by default its contentsStart() with no prefix.
  virtual void startController();
  // Right after the controller is built and listened to (the roots that hear host commands add theirs).
  virtual void controllerBuilt() {}
  // contentsStart's own placing (the end popup at vertical scale 1 and y 0, and the like).
  virtual void placeInStart() {}
  // Whether reaching the display begins the start wait (the word study's begins only from contentsStart).
  virtual bool waitsFromDisplay() const { return true; }
  // The host-command forwarding of fnActivity/fnDeActivity only while the game is not left.
  virtual bool forwardsOnlyWhilePlaying() const { return false; }
  // loadContents(kMenuKey) of the hub in `main`; logged when `main` is not a hub.
  void returnToMenu();

 private:
  std::shared_ptr<ActivityClip> mClip_;
  std::shared_ptr<platform::FrameTick> wait_;
  platform::ListenerHandle addedHandle_;
  platform::ListenerHandle completeHandle_;
  int returns_ = 0;
};

}  // namespace moa::activities
