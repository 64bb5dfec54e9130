// The end popup of the English activities: a "default" frame and eight "good0".."good7" frames, each
// holding its own feedback clip `mc` with the popup's buttons.
#pragma once

#include <memory>
#include <string>

#include "content/activities/frame/ClipHabits.h"
#include "platform/clip/Clip.h"

namespace moa::activities {

class EndPopup : public platform::Clip, public Pausable {
 public:
  static constexpr int kGoodVariants = 8;
  static constexpr const char* kDefault = "default";
  static constexpr const char* kGood = "good";

  // `keepsPlayFlag`: the popup keeps a public `isPlay` (set by the feeds, cleared by Hide, by its frame 1
  // and when `mc` completes); otherwise the controller keeps a flag of its own.
  EndPopup(const platform::ClipInit& init, bool keepsPlayFlag);
  // Makes every instance of `symbol` an EndPopup.
  static void attach(platform::Library& lib, const std::string& symbol, bool keepsPlayFlag);

  // Cuts a feedback still playing: `mc` back to its frame 1 and no "complete" follows. The popup's own
  // frame and visibility stay.
  void Hide();
  void Pause() override;
  void Resume() override;
  // To the label and `mc` played from its frame 2; "complete" when it ends.
  void DefaultFeed();
  // The same with "good" and a digit drawn evenly from 0 to 7.
  void GoodFeed();

  bool isPlay() const { return habits::isPlay(this); }
  // The feedback clip of the current frame, or null.
  std::shared_ptr<platform::Clip> mc() const;

 private:
  void feed(const std::string& label);
  void mcComplete();

  bool keepsPlayFlag_;
  CompletionWatch watch_;
};

}  // namespace moa::activities
