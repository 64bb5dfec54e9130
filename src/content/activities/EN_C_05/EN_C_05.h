// Root of the word practice module EN/EN_C_05: the activity frame's start, and its clips' first states.
#pragma once

#include "content/activities/frame/ActivityRoot.h"
#include "platform/clip/Library.h"

namespace moa::activities {

class EN_C_05 : public ActivityRoot {
 public:
  static constexpr const char* kCode = "EN_C_05";
  // The feedback clips' y once the module has started.
  static constexpr double kFeedbackY = -100;

  // The code classes of the module's symbols and the frame scripts of its drawn clips; the factory calls
  // it before the root is made.
  static void attachClasses(platform::Library& library);

  EN_C_05(const platform::ClipInit& init, platform::ModuleContext context);

 protected:
  std::shared_ptr<ActivityClip> makeController() override;
  void placeInStart() override;
};

}  // namespace moa::activities
