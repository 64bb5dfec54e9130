// The close tab: a tab at the left edge near the top that slides in and out, with the close button.
#pragma once

#include <memory>

#include "AG/cButtonN.h"
#include "AG/cImageC.h"
#include "PAGE/cRelay.h"
#include "platform/nav/NavData.h"
#include "platform/time/Scope.h"
#include "platform/time/Timer.h"
#include "platform/tween/Tween.h"

namespace moa {

class PbarC {
 public:
  static constexpr cTint _ALPHA{0.7, 0.7, 0.4};
  static constexpr double _DELAY = 0.4;   // slide, seconds
  static constexpr double _START = 5000;  // ms shown after odd-numbered slide-ins
  static constexpr double _PLAY = 3000;   // ms shown after even-numbered slide-ins

  PbarC(platform::Container& main, platform::Container& ui, platform::NavDataPtr data);
  ~PbarC();
  PbarC(const PbarC&) = delete;
  PbarC& operator=(const PbarC&) = delete;

  // Builds the group at (pos, 20), the frame, the close button "TC_A" and the auto-hide timer. With
  // flip true the tab starts hidden.
  void init(bool flip, double pos);
  void view();
  // Slides in when hidden, else away; with show false always away.
  void move(bool show = true);
  void listen(cHandler proc = {});
  void block();
  // Stops the timer and the slides and unwires the button.
  void clear();

  bool stay() const { return stay_; }
  bool play() const { return play_; }
  bool active() const { return active_; }
  const std::shared_ptr<platform::Container>& get() const { return grp_; }
  platform::Timer* clock() const { return clock_.get(); }
  cButtonN& btnA() { return *btnA_; }
  cImageC& frm() { return *frm_; }

 private:
  void slide(double x, bool shown);
  void shown();
  void hidden();

  platform::Container& ui_;
  platform::NavDataPtr data_;
  std::shared_ptr<platform::Container> grp_;
  std::unique_ptr<cImageC> frm_;
  std::unique_ptr<cButtonN> btnA_;
  std::unique_ptr<platform::Scope> scope_;
  std::shared_ptr<platform::Timer> clock_;
  platform::ListenerHandle fire_;
  std::shared_ptr<platform::tween::Tween> slide_;
  double pos_ = -145;
  bool stay_ = false;
  bool play_ = false;
  cRelay proc_;
  bool active_ = false;
};

}  // namespace moa
