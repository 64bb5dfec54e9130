// The narration bar of a narrated book: previous, next, play and pause over a frame, at the top centre.
#pragma once

#include <memory>

#include "AG/cButtonN.h"
#include "AG/cImageA.h"
#include "AG/cImageC.h"
#include "PAGE/cRelay.h"
#include "platform/nav/NavData.h"

namespace moa {

class PbarA {
 public:
  // The pressed buttons' tint.
  static constexpr cTint _ALPHA{0.7, 0.7, 0.4};

  PbarA(platform::Container& main, platform::Container& ui, platform::NavDataPtr data);
  ~PbarA();
  PbarA(const PbarA&) = delete;
  PbarA& operator=(const PbarA&) = delete;

  // Builds the group and its widgets: the frame, "TA_A", "TA_B", "TA_C" (hidden), "TA_D" and two images.
  void init();
  // Adds the group to the drawing layer.
  void view();
  // Ignored while wired; keeps a given handler and wires the frame and the four buttons to it.
  void listen(cHandler proc = {});
  // Unwires the four buttons (the frame keeps passing presses and releases on).
  void block();
  // Pause shown, play hidden.
  void reset();
  // Flips play and pause.
  void toggle();
  void clear();

  bool active() const { return active_; }
  const std::shared_ptr<platform::Container>& get() const { return grp_; }
  cImageC& frm() { return *frm_; }
  cButtonN& btnA() { return *btnA_; }
  cButtonN& btnB() { return *btnB_; }
  cButtonN& btnC() { return *btnC_; }
  cButtonN& btnD() { return *btnD_; }

 private:
  platform::Container& ui_;
  platform::NavDataPtr data_;
  std::shared_ptr<platform::Container> grp_;
  std::unique_ptr<cImageC> frm_;
  std::unique_ptr<cButtonN> btnA_, btnB_, btnC_, btnD_;
  std::unique_ptr<cImageA> btnE_, btnF_;
  cRelay proc_;
  bool active_ = false;
};

}  // namespace moa
