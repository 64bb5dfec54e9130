// Root of the number crossword: builds its controller at once, hands it the asset names and returns to
// the arithmetic menu when the learner leaves.
#pragma once

#include "content/activities/frame/ActivityRoot.h"

namespace moa::activities::crossword {

class MATH2_06 : public ActivityRoot {
 public:
  static constexpr const char* kPrefix = "MATH2_06";

  MATH2_06(const platform::ClipInit& init, platform::ModuleContext context);
  static void attachClasses(platform::Library& lib);

  // Builds the controller now (a root without a display stage yet waits for it as the frame does).
  void contentsStart() override;

 protected:
  std::shared_ptr<ActivityClip> makeController() override;
  void startController() override;
  bool forwardsOnlyWhilePlaying() const override { return true; }
  // Reaching the display starts nothing here.
  bool waitsFromDisplay() const override { return false; }
};

}  // namespace moa::activities::crossword
