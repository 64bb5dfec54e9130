// Root of the English sentence test: the activity frame with the test's first frame, and the two host
// commands it hears once its controller is built.
#pragma once

#include <memory>

#include "content/activities/frame/ActivityRoot.h"

namespace moa::activities {

class EN_C_10 : public ActivityRoot {
 public:
  static constexpr int kCharEnd = 181;
  static constexpr int kFeedEnd = 120;

  // The first frame: the end popup stopped and hidden, mcHurryUp hidden, the character at "ready".
  EN_C_10(const platform::ClipInit& init, const platform::ModuleContext& context);
  ~EN_C_10() override;

  // The module's clip classes and the scripts of its drawn clips.
  static void attachClasses(platform::Library& library);

  // Also drops the root's own host-command listeners before the controller's.
  void fnRemoveEventListener(platform::Event* e);
  bool hearsHostCommands() const { return startHandle_ != nullptr; }

 protected:
  std::shared_ptr<ActivityClip> makeController() override;
  void placeInStart() override;

 private:
  platform::ListenerHandle startHandle_;
  platform::ListenerHandle exitHandle_;
};

}  // namespace moa::activities
