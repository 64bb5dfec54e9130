// The word practice's controller: three listening questions with three word cards each, hints, skips,
// replays, 90 seconds of answering time and the end popup.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/activities/frame/ActivityClip.h"
#include "content/activities/frame/ClipHabits.h"
#include "platform/tween/Tween.h"

namespace moa::activities {

// Forward declarations are enough, because the header holds these classes through shared_ptr
// alone; code that calls their methods must include their own headers.
class EndPopup;
class Timeline_3;
class WordsPractice_TimeScoreClip;

class WordsPracticeClip : public ActivityClip {
 public:
  static constexpr int maxQuestionNum = 3;
  // Also the size of cardHandles_, so a change in the number of cards changes the number of
  // listener slots with it.
  static constexpr int objLength = 3;
  static constexpr int maxTimeNum = 90;
  static constexpr int hintCount = 2;
  static constexpr int badMaxCount = 3;
  static constexpr int maxSoundReCount = 3;
  static constexpr double kHiddenViewerScale = 0.4;
  static constexpr double kHiddenViewerY = 460;
  static const std::array<const char*, 5> strArr;
  static constexpr const char* kQuestionSound = "ENC05_QSND";
  static constexpr const char* kIntro = "ENC05_mcAni1";

  explicit WordsPracticeClip(ActivityRoot& root);
  ~WordsPracticeClip() override;

  void fnActivity(platform::Event* e) override;
  void fnDeActivity(platform::Event* e) override;

  // Game state, as tests read it.
  int questionsFinished() const { return currQuestionCount; }
  int goodAnswers() const { return goodCount; }
  int misses() const { return badCount; }
  int answer() const { return answerId; }
  int replaysUsed() const { return soundReCount; }
  bool wordSounding() const { return isWordSound; }
  bool endPopOpen() const { return isEndPop; }
  // Hands out the live vector, not a copy: a kept reference follows later changes and must not
  // outlive this clip.
  const std::vector<std::string>& cardWords() const { return randomArr; }
  // Looks at the first slot alone, so it speaks for all three cards only while their listeners are
  // added and dropped together.
  bool cardsWired() const { return cardHandles_[0] != nullptr; }
  // Tests whether intro_ is held, not whether that clip is visible or playing.
  bool introShown() const { return intro_ != nullptr; }
  bool deactivated() const { return deactivated_; }

 protected:
  void init() override;
  void view() override;
  void out() override;
  void mParentClick(platform::Event& e) override;

 private:
  void introAniComplete();
  void removeIntroAni();
  void questionSetting();
  void mcSubjectShowComplete();
  void questionStart();
  void playQuestionSnd();
  void stopQuestionSnd();
  void narratorComplete();
  void objEventControl(bool on);
  void objClickListener(const std::shared_ptr<platform::Clip>& card);
  void objComplete();
  void mcFeedComplete();
  void timeComplete();
  void showEndPop();
  void mcEndPopComplete();
  void replay();
  void mcViewerShow(bool show);
  bool isAnswer();
  std::shared_ptr<platform::Clip> card(int i) const;
  std::string questionSound() const;

  // The root's clips.
  std::shared_ptr<Timeline_3> mcSubject;
  // In a full count this panel sends "complete" twice, at 10 seconds left and at 0, and sets
  // isTimeOut just before the second so that the two can be told apart. With a limit of 90
  // seconds, as in maxTimeNum, the first comes after 80 counted seconds.
  std::shared_ptr<WordsPractice_TimeScoreClip> mcTimeAndScore;
  std::shared_ptr<platform::Clip> mcTimeSound, mcBgm, mcErrorMessage, mcHurryUp;
  std::array<std::shared_ptr<platform::Clip>, 2> mcGood, mcBad;
  platform::DisplayObjectPtr mcSkip;
  std::shared_ptr<EndPopup> mcEndPop;
  // The subject's.
  std::shared_ptr<platform::Clip> mcViewer;
  platform::DisplayObjectPtr btnStart, btnReplay;

  int currQuestionCount = 0;
  int goodCount = 0;
  int badCount = 0;
  int answerId = 0;
  int soundReCount = 0;
  std::vector<std::string> randomArr;
  bool isGood = false;
  bool isWordSound = false;
  bool isEndPop = false;
  double viewerScaleX_ = 1, viewerScaleY_ = 1, viewerY_ = 0;

  std::shared_ptr<platform::Clip> currObj;
  std::shared_ptr<platform::Clip> mcFeed;
  std::shared_ptr<platform::Clip> intro_;
  std::shared_ptr<platform::tween::Tween> viewerTween_;
  std::array<platform::ListenerHandle, objLength> cardHandles_;
  // A separate watch per source lets one wait be dropped while the others stand.
  CompletionWatch subjectWatch_, panelWatch_, narratorWatch_, cardWatch_, feedWatch_, introWatch_, popWatch_;

  // What the last fnDeActivity paused, so that fnActivity resumes exactly that and a repeated pause
  // changes nothing.
  bool deactivated_ = false;
  // A default-built Paused has its flags false and its list empty, so it means that nothing is to
  // be resumed. The shared pointers in clips keep the listed clips alive until the list is emptied
  // or replaced.
  struct Paused {
    bool popup = false, panel = false, narration = false, introInner = false, card = false;
    std::vector<std::shared_ptr<platform::Clip>> clips;
  } paused_;
};

}  // namespace moa::activities
