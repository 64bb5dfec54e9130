// The sentence test's controller: five questions of one or two blanks and three word tiles, one
// 300-second countdown after the character's intro, a ten-row result sheet and the end popup.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/activities/frame/ActivityClip.h"
#include "content/activities/frame/ClipHabits.h"
#include "platform/tween/Tween.h"

namespace moa::activities {

class EndPopup;
class Timeline_23;
class Timeline_55;

class Quizbolt_MotionClip : public ActivityClip {
 public:
  static constexpr int maxTimeNum = 300;
  static constexpr int maxQuestionNum = 5;
  static constexpr int boxLength = 3;
  // Seconds of a word's flight.
  static constexpr double kFlight = 0.4;
  // The words of the tiles mcBox0..mcBox2 of each question.
  static const std::array<std::array<const char*, boxLength>, maxQuestionNum> boxStrArr;
  // For each blank of a question (box0, then box1), the tile whose word belongs there.
  static const std::array<std::vector<int>, maxQuestionNum> answerIdArr;

  explicit Quizbolt_MotionClip(ActivityRoot& root);
  ~Quizbolt_MotionClip() override;

  void fnActivity(platform::Event* e) override;
  void fnDeActivity(platform::Event* e) override;

  // Run state, read by tests.
  int questionCount() const { return questionCount_; }
  int goodCount() const { return goodCount_; }
  const std::vector<bool>& resultArr() const { return resultArr_; }
  bool flying() const { return myTween_ && myTween_->isActive(); }
  bool tapsLive() const { return !tapHandles_.empty(); }
  bool checkLive() const { return checkHandle_ != nullptr; }

 protected:
  void init() override;
  void view() override;
  void out() override;
  void mParentClick(platform::Event& e) override;
  void beforeRetry() override;

 private:
  void mcCharComplete();
  void questionSetting();
  void boxSetting();
  void questionStart();
  int blankCount() const;
  // The first empty blank from box0, or -1 when every blank shows a word.
  int getTargetId() const;
  void mcBoxClick(int tile);
  void boxMoveComplete();
  void questionBoxClick(int blank);
  void questionBoxMoveComplete();
  void btnCheckClick();
  bool answerCheck() const;
  // The question's blanks shown, empty, with their question marks.
  void emptyBlanks();
  void boxReset();
  void timeComplete();
  void showMcResult();
  void mcResultComplete();
  void showEndPop();
  void killFlight();
  // Taps on the tiles and the question's blanks.
  void wireTaps(bool on);
  void wireCheck(bool on);

  std::shared_ptr<platform::Container> tile(int i) const;
  std::shared_ptr<platform::Container> blank(int i) const;
  std::shared_ptr<platform::Container> flyingWord() const;

  std::shared_ptr<EndPopup> mcEndPop_;
  std::shared_ptr<Timeline_23> mcTimer_;
  std::shared_ptr<platform::Container> mcQuiz_;
  std::shared_ptr<platform::Clip> mcChar_;
  std::shared_ptr<platform::Clip> mcNum_;
  std::shared_ptr<platform::Clip> mcQuesNavi_;
  std::shared_ptr<Timeline_55> mcResult_;
  std::shared_ptr<platform::Clip> mcQuestion_;
  std::shared_ptr<platform::Clip> mcImgContainer_;
  std::shared_ptr<platform::DisplayObject> btnCheck_;

  int questionCount_ = 0;
  int goodCount_ = 0;
  std::vector<bool> resultArr_;
  std::vector<int> selectBoxArr_;
  std::vector<double> boxXArr_;
  std::vector<double> boxYArr_;
  int currBox_ = -1;
  int targetBox_ = -1;
  std::shared_ptr<platform::tween::Tween> myTween_;

  CompletionWatch charWatch_;
  CompletionWatch timerWatch_;
  CompletionWatch resultWatch_;
  std::vector<std::pair<std::shared_ptr<platform::DisplayObject>, platform::ListenerHandle>> tapHandles_;
  platform::ListenerHandle checkHandle_;
};

}  // namespace moa::activities
