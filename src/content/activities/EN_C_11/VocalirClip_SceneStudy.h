// The word study scene: one timed run per word with cue frames, play/pause, taps while paused, the
// Korean overlay and the end popup. Every event reaches the controller as a state signal ("complete").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clip/Clip.h"
#include "platform/display/TextField.h"

namespace moa::activities {

class VocalirClip_SceneStudy : public platform::Clip {
 public:
  static constexpr const char* DEFAULT = "DEFAULT";
  static constexpr const char* PAUSE = "PAUSE";
  static constexpr const char* RESUME = "RESUME";
  static constexpr const char* NARR_WORD = "NARR_WORD";
  static constexpr const char* NARR_WRITING = "NARR_WRITING";
  static constexpr const char* QUIZ_GO = "QUIZ_GO";
  static constexpr const char* RE_STUDY = "RE_STUDY";
  static constexpr const char* STUDY_OUT = "STUDY_OUT";
  // The frames that raise the signal as they are reached.
  static constexpr int kSignalFrames[] = {30, 78, 128, 190, 219};

  explicit VocalirClip_SceneStudy(const platform::ClipInit& init);

  void Setting(int studyLength, int wordCount, const std::vector<std::string>& english,
               const std::vector<std::string>& korean);
  void Init();
  void Stop();
  void View();
  void Next();
  int GetId() const { return wordId; }
  const std::string& State() const { return state_; }
  void StateReset() { state_ = DEFAULT; }
  bool IsPause() const { return isPause; }
  const std::shared_ptr<platform::Clip>& GetTweenMc() const { return tweenMc; }
  void MaskPlay();
  void ShowTween();

  // As tests and the controller read them.
  bool IsKor() const { return isKor; }
  int ItemNumber() const { return wordId + defaultWordId + 1; }
  bool EndPopShown() const;

 private:
  void signal();
  void setState(const char* state);
  void wordSetup();
  void showNumber();
  void contentTap(const std::shared_ptr<platform::Clip>& clip);
  void playPauseTap();
  void korTap();
  void showKor();
  void endPopTap(platform::Event& e);
  void hearEndPop(bool on);
  static void setText(const std::shared_ptr<platform::Clip>& holder, const std::string& text);

  std::string state_ = DEFAULT;
  int wordId = 0;
  int maxWordId = 0;
  int defaultWordId = 0;
  bool isPause = false;
  bool isKor = false;
  std::shared_ptr<platform::Clip> tweenMc;
  std::vector<std::string> english_;
  std::vector<std::string> korean_;

  std::shared_ptr<platform::Clip> mcImg_, black_, pink_, mask_, wordK_, writing_, btnPlayPause_, btnKor_,
      endPop_;
  std::shared_ptr<platform::TextField> tfNum_;
  std::vector<platform::ListenerHandle> handles_;
  platform::ListenerHandle endPopHandle_;
};

}  // namespace moa::activities
