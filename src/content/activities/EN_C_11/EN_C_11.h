// Root of the word study and quiz module EN/EN_C_11: the words it teaches, the start from contentsStart
// only with the words handed over first, and the frame scripts of its drawn clips.
#pragma once

#include <string>
#include <vector>

#include "content/activities/frame/ActivityRoot.h"
#include "platform/clip/Library.h"

namespace moa::activities {

struct WordSetting {
  int studyLength;
  std::vector<std::string> english;
  std::vector<std::string> korean;
  std::vector<std::string> englishWrong;
  std::vector<std::string> koreanWrong;
  std::string prefix;
};

class EN_C_11 : public ActivityRoot {
 public:
  static constexpr const char* kCode = "EN_C_11";
  // Clips resting on "ready" whose "view" animation stops on this frame.
  static constexpr int kViewEnd = 24;

  static const WordSetting& words();
  // The code classes of the module's symbols and the frame scripts of its drawn clips.
  static void attachClasses(platform::Library& library);

  EN_C_11(const platform::ClipInit& init, platform::ModuleContext context);
  ~EN_C_11() override;

  // Removes the root's own host-command listeners, then the controller's.
  void fnRemoveEventListener(platform::Event* e);

 protected:
  std::shared_ptr<ActivityClip> makeController() override;
  void controllerBuilt() override;
  void startController() override;
  bool forwardsOnlyWhilePlaying() const override { return true; }
  // The start wait begins only from contentsStart.
  bool waitsFromDisplay() const override { return false; }

 private:
  platform::ListenerHandle startHandle_, exitHandle_;
};

}  // namespace moa::activities
