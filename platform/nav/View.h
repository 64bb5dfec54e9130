// The base of every screen on the navigator: the lifecycle notifications it gets, in their fixed order.
#pragma once

#include <string>

#include "platform/display/Container.h"
#include "platform/nav/NavData.h"

namespace platform {

class Navigator;

// A view lives once: built, shown, active, inactive, removed, each phase entered once and in this order.
// Nothing is ever popped, so every arrival at a screen is a new view; a removed view is destroyed at the
// end of the loop turn in which it was removed.
class View : public Container {
 public:
  enum class Phase { Created, Initialised, Shown, Active, Inactive, Removed };

  View() = default;
  ~View() override = default;

  // The name it was pushed by ("uiHomeA"); also its instance name on the display tree.
  const std::string& viewName() const { return viewName_; }
  // The record it was pushed with, unchanged (null when pushed with none).
  const NavDataPtr& data() const { return data_; }
  // The navigator it is on; null before its push runs and once it is removed.
  Navigator* navigator() const { return navigator_; }

  Phase phase() const { return phase_; }
  bool isActive() const { return phase_ == Phase::Active; }

  std::string typeName() const override { return "View"; }
  std::string debugState() const override;

 protected:
  // Initialisation: the navigation data is set and the view is already on the navigator.
  virtual void onInit() {}
  // Creation complete, right after initialisation: the view is drawn (it takes the pointer once active).
  virtual void onCreationComplete() {}
  // The push's transition has ended; from now until deactivation the view gets the pointer and the back key.
  virtual void onActivate() {}
  // The next push has begun; the view takes no pointer input any more.
  virtual void onDeactivate() {}
  // The next push's transition has ended; the view leaves the display and is not used again.
  virtual void onRemove() {}
  // The device back key, only while active. It is already consumed: the application never leaves on it.
  virtual void onBackKey() {}

 private:
  friend class Navigator;
  std::string viewName_;
  NavDataPtr data_;
  Navigator* navigator_ = nullptr;
  Phase phase_ = Phase::Created;
};

const char* toString(View::Phase phase);

}  // namespace platform
