// The word practice's time panel: counts the answering time down one second per display frame rate of
// ticks, shows the questions left, and sends "complete" at 10 seconds left and at 0.
#pragma once

#include <memory>

#include "content/activities/frame/ClipHabits.h"
#include "platform/clip/Clip.h"
#include "platform/display/TextField.h"
#include "platform/time/Timer.h"

namespace moa::activities {

class WordsPractice_TimeScoreClip : public platform::Clip, public Pausable {
 public:
  static constexpr int kWarningSeconds = 10;

  explicit WordsPractice_TimeScoreClip(const platform::ClipInit& init);
  ~WordsPractice_TimeScoreClip() override;

  // Keeps both, shows them, fills the seconds, clears the flags; a running count goes on running.
  void Init(int timeLimit, int questionTotal);
  void Start();
  void Pause() override;
  // Counts on, also when Start was never called.
  void Resume() override;
  void Stop();
  // The questions-left text becomes the total minus `count`.
  void UpdateQuestionNum(int count);

  bool isTimeOut = false;
  bool isStart = false;

  int secondsLeft() const { return seconds_; }
  int ticksCounted() const { return ticks_; }
  // Whether the per-frame tick is on.
  bool counting() const { return tick_.running(); }

 private:
  void tick();
  void tickOn(bool on);
  void show(const char* field, int value);
  int framesPerSecond() const;

  int limit_ = 0;
  int total_ = 0;
  int seconds_ = 0;
  int ticks_ = 0;
  CountTick tick_{[this] { tick(); }};
};

}  // namespace moa::activities
