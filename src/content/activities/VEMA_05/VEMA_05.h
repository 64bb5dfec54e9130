// The word-card game module: a root that hands its hub to the game timeline and plays it.
#pragma once

#include <memory>

#include "content/lib/ContentRoot.h"
#include "platform/time/Timer.h"

namespace moa::activities {

class ani_1;

// Root of VEMA_05: frame labels "view" (while the game runs) and "ready" (after the end popup's out); the
// game timeline is its child mcAnimation. Leaving asks the hub for the Korean menu by its menu key.
class VEMA_05 : public content::ContentRoot {
 public:
  VEMA_05(const platform::ClipInit& init, const platform::ModuleContext& context);
  ~VEMA_05() override;

  void contentsStart() override;
  void onUnload() override;

  std::shared_ptr<ani_1> game() const;
  // Asks the hub (`main`) for the Korean menu.
  void returnToMenu();
  // The pause walk over every clip inside `clip`: pausing stops what plays and marks it, resuming plays
  // what is marked.
  static void mcAniControl(platform::Clip& clip, bool resume);

  // Host commands (nothing in this system sends them).
  void fnExitContents();
  void fnActivity();
  void fnDeActivity();
  void fnRemoveEventListener();
  bool hearsHostCommands() const { return exitHandle_ != nullptr; }

 private:
  void fnAddToStage();
  void fnFindChilds();
  void pauseOrResume(bool resume);

  std::shared_ptr<platform::FrameTick> stageTick_;
  platform::ListenerHandle startHandle_;
  platform::ListenerHandle exitHandle_;
  platform::ListenerHandle activeHandle_;
  platform::ListenerHandle deactiveHandle_;
  platform::ListenerHandle removeHandle_;
};

}  // namespace moa::activities
