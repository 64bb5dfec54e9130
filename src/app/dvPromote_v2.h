// The application: brings the global state up, names the first screen, answers activation and deactivation.
#pragma once

#include <memory>

#include "app/AppEnvironment.h"
#include "platform/event/EventDispatcher.h"

namespace moa {

class dvPromote_v2 {
 public:
  static constexpr double kAuthoringDpi = 240;  // equal to cGlobal::ruleDPI
  static constexpr const char* kFirstScreen = "uiPlayI";
  static constexpr unsigned kBackground = 0x000000;  // behind and between screens

  explicit dvPromote_v2(const AppEnvironment& env);
  ~dvPromote_v2();
  dvPromote_v2(const dvPromote_v2&) = delete;
  dvPromote_v2& operator=(const dvPromote_v2&) = delete;

  // The application started last (null before startApplication).
  static dvPromote_v2* current();

  // Start-up: init, the views and modules registered, the first screen pushed.
  void start();

  // Whether the application is on the display: its navigator is on a stage.
  bool onDisplay() const;

 private:
  friend void startApplication(const AppEnvironment& env);

  void init();
  void active();
  void deactive();

  platform::Stage& stage_;
  std::weak_ptr<platform::EventDispatcher> navigator_;
  platform::Navigator& nav_;
  platform::AppShell& shell_;
  std::string dataDir_;
  bool navShared_;
  // Held here and registered weakly, so the shell drops them when the application goes.
  platform::ListenerHandle onActivate_;
  platform::ListenerHandle onDeactivate_;
};

}  // namespace moa
