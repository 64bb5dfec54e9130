// The drag strip: a vertical column of item clips that follows the finger with easing between two bounds.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/clip/Clip.h"
#include "platform/event/EventDispatcher.h"

namespace moa::content {

// Heights are the strip's y in its parent's space; the finger's height is its stage y; both are combined
// directly. Every follow tick closes 30 % of the gap to the target; it stops once the finger is up and the
// step is below 0.1. A press is a tap when the strip moved less than 3 between press and release. While it
// takes presses, the mouse wheel over it moves its target as a drag does, within the same bounds.
class DragStrip : public platform::Clip {
 public:
  // What differs between the strips that use this design.
  struct Members {
    int mcLength = 0;               // items mcPos1 .. mcPos<mcLength>
    double bottomY = 0;             // the smallest height (how far up it can be pushed)
    std::vector<double> posArr;     // stop heights for SetPos
    std::vector<int> effectIdArr;   // item number of each effect index
    bool effects = true;            // Effect moves an item to "effect"
    bool lockAfterSelected = true;  // Selected ends taking presses
  };
  static Members introAge();
  static Members englishMenu();
  static Members mathMenu();

  static constexpr double kFollow = 0.3;
  static constexpr double kRest = 0.1;
  static constexpr double kTap = 3;
  // How far one notch of the mouse wheel moves the strip's target height.
  static constexpr double kWheelStep = 120;

  DragStrip(const platform::ClipInit& init, Members members);
  ~DragStrip() override;

  // The host handle, through which the release is heard on the display stage.
  void setMain(const platform::DisplayObjectPtr& main) { main_ = main; }
  platform::DisplayObjectPtr main() const { return main_.lock(); }

  void Init();
  void Effect(int index);
  void SetPos(int index);
  void Reset();
  bool IsButtonClick() const;
  void Selected(int item);
  void Dispose();

  // The item clip mcPos<n>, or null.
  std::shared_ptr<platform::Clip> item(int n) const;
  bool armed() const { return pressHandle_ != nullptr; }
  bool following() const { return tickHandle_ != nullptr; }

  // Fields, as the strip's owner and tests read them.
  bool isMouseDown = false;
  double downPosY = 0;
  double targetY = 0;
  double speed = 0;
  double defaultY = 0;
  double topY = 0;
  double bottomY = 0;
  double prevY = 0;
  double currY = 0;
  std::optional<double> gapY;
  int selectedId = 0;
  int mcLength = 0;
  std::vector<int> effectIdArr;
  std::vector<double> posArr;

 private:
  void press(platform::Event& e);
  void wheel(platform::Event& e);
  void release(platform::Event& e);
  void tick();
  void startTick();
  void stopTick();
  void listenPresses(bool on);
  void stopReleaseListening();
  void allDefault();
  platform::DisplayObject* hostStage() const;

  Members members_;
  std::weak_ptr<platform::DisplayObject> main_;
  double fingerY_ = 0;
  platform::ListenerHandle pressHandle_;
  platform::ListenerHandle wheelHandle_;
  platform::ListenerHandle releaseHandle_;
  platform::ListenerHandle moveHandle_;
  platform::ListenerHandle tickHandle_;
  std::weak_ptr<platform::EventDispatcher> releaseOn_;
};

}  // namespace moa::content
