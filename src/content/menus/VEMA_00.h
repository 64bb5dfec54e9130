// The Korean menu module: five item buttons, a narrated introduction, a home button; no drag strip.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/lib/ContentRoot.h"
#include "platform/time/Timer.h"

namespace moa::menus {

// Root of VEMA_00. Instances: mcPos1..mcPos5 (items), mcPos6..mcPos8 (taps that do nothing), mcHome,
// tfObjective, mcBG, mcVolBox, mcChangeBook. Labels: "view", "naration", "contents1".."contents5", "ready".
class VEMA_00 : public content::ContentRoot {
 public:
  static constexpr int kIntroEnd = 1107;
  static constexpr int kTransitionEnds[5] = {1194, 1284, 1386, 1474, 1575};
  static constexpr int kButtons = 8;

  VEMA_00(const platform::ClipInit& init, const platform::ModuleContext& context);
  ~VEMA_00() override;

  void contentsStart() override;

  bool hearsButtons() const { return !buttonHandles_.empty(); }
  bool hearsHostCommands() const { return exitHandle_ != nullptr; }

 private:
  void onAddedToStage();
  void listenHostCommands();
  void hearButtons(bool on);
  void onButton(platform::Event& e, int number);
  void onHome();
  void transitionEnd(int item);
  void exitContents();

  std::vector<std::pair<std::shared_ptr<platform::DisplayObject>, platform::ListenerHandle>> buttonHandles_;
  platform::ListenerHandle startHandle_;
  platform::ListenerHandle exitHandle_;
  std::shared_ptr<platform::FrameTick> stageTick_;
};

}  // namespace moa::menus
