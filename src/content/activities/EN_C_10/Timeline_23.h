// The sentence test's countdown clip: minutes and seconds counted down by rendered frames, "complete" at
// 00:00.
#pragma once

#include "content/activities/frame/ClipHabits.h"
#include "platform/clip/Clip.h"

namespace moa::activities {

class Timeline_23 : public platform::Clip, public Pausable {
 public:
  explicit Timeline_23(const platform::ClipInit& init);
  ~Timeline_23() override;

  // Shows maxTime seconds as MM:SS; neither starts nor stops the count, and keeps the ticks counted.
  void Init(int maxTime);
  // Counting on (a second Start adds no second tick) / off.
  void Start();
  void Stop();
  // The tick off and on again; `isPlay` stays as it is.
  void Pause() override;
  void Resume() override;

  bool isPlay() const { return habits::isPlay(this); }
  int minNum = 0;
  int secNum = 0;
  int secCheckNum = 0;
  int maxTimeNum = 0;

 private:
  void tick(bool on);
  void enterListener();
  void insertStr();

  CountTick tick_{[this] { enterListener(); }};
};

}  // namespace moa::activities
