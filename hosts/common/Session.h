// What both hosts run: the loop on its clock, the stage, the pointer, and the application started on them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hosts/common/Options.h"
#include "platform/app/AppShell.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerInput.h"
#include "platform/nav/Navigator.h"
#include "platform/time/Loop.h"

namespace moa::host {

class Session {
 public:
  // The stage is `width` x `height` device pixels; `dpi` is what the display reports. The asset root
  // must exist (std::runtime_error naming it otherwise). `appHost` carries the host's own actions; an
  // orientation asked for turns the stage first (turn), then reaches the host's own callback.
  Session(platform::Clock& clock, const Options& options, int width, int height, double dpi,
          platform::AppHost appHost = {});
  ~Session();

  platform::Loop& loop() { return loop_; }
  platform::Stage& stage() { return *stage_; }
  platform::PointerInput& input() { return *input_; }
  const Options& options() const { return options_; }
  platform::AppShell& shell() { return *shell_; }
  // The stack of screens, the stage's first child.
  platform::Navigator& navigator() { return *navigator_; }

  // Builds the application on the stage.
  void startApplication();

  // The host's own actions that the application asks for.
  bool exitRequested() const { return exitRequested_ || shell_->exitRequested(); }
  void requestExit() { exitRequested_ = true; }
  // Input, queued for the next loop turn (stage coordinates).
  void press(double x, double y);
  void move(double x, double y);
  void release(double x, double y);
  void cancelPointer();
  // The mouse wheel over (x, y): `notches` turned, positive away from the user.
  void wheel(double x, double y, double notches);
  // The back key: given to the stage; when nothing prevents its default, the application leaves.
  void backKey();
  // The application comes to the foreground or goes to the background.
  void setActive(bool active);
  // The stage (and the application's size) turned to portrait proportions, or back to the size it started
  // with; the host keeps its window and shows the stage in it (see WindowMapping).
  void turn(bool portrait);
  bool portrait() const { return portrait_; }

  // The name of the active view (empty when none).
  std::string activeViewName() const { return navigator_->activeViewName(); }
  // The display object below which tap-on paths are searched (the active view, else the stage).
  platform::DisplayObject& searchRoot();

 private:
  Options options_;
  platform::Loop loop_;
  std::shared_ptr<platform::Stage> stage_;
  std::unique_ptr<platform::PointerInput> input_;
  std::unique_ptr<platform::AppShell> shell_;
  double dpi_;
  int startWidth_;
  int startHeight_;
  bool portrait_ = false;
  bool exitRequested_ = false;
  std::shared_ptr<platform::Navigator> navigator_;
};

}  // namespace moa::host
