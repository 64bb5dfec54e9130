// The crossword's time bar: counts a game in display-frame ticks (30 a second), moves its mask left by an
// equal step a tick, and signals the two warnings and the end by state.
#pragma once

#include <memory>
#include <string>

#include "content/activities/frame/ClipHabits.h"
#include "platform/clip/Clip.h"

namespace moa::activities::crossword {

class mc_timebar_144 : public platform::Clip {
 public:
  static constexpr int kTicksPerSecond = 30;

  explicit mc_timebar_144(const platform::ClipInit& init);
  ~mc_timebar_144() override;

  // Game length and the two warning distances from the end, in seconds; aTime must be positive.
  void Init(double aTime = 0, double hTime0 = 0, double hTime1 = 0);
  void Start(double ignored = 0);
  void onEnter();
  void Pause();
  void Resume();
  void Stop();

  // "" while counting, "HURRY0", "HURRY1" or "END"; read by the listener after each "complete".
  std::string currState;
  bool isPlay = false;
  int allTime = 0;
  int hurryTime0 = 0;
  int hurryTime1 = 0;
  double dx = 0;
  int frameCheck = 0;

  bool ticking() const { return tick_.running(); }

 private:
  void signal(const char* state);
  std::shared_ptr<platform::Clip> part(const char* name) const;

  CountTick tick_{[this] { onEnter(); }};
};

}  // namespace moa::activities::crossword
