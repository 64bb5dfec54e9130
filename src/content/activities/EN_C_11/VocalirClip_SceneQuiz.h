// The word quiz scene: questions 28 to 30 of a thirty-question series, four boxes, a time gauge, the
// answer sounds and animations, an end popup with the counts and an out popup that halts the quiz.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/activities/frame/ClipHabits.h"
#include "content/lib/Narrator.h"
#include "platform/clip/Clip.h"
#include "platform/display/TextField.h"

namespace moa::activities {

// Holds the quiz's whole state between events, so each callback reads its place from these fields.
// Boxes, popups and the narrator may be null, and the methods check before using them.
class VocalirClip_SceneQuiz : public platform::Clip {
 public:
  static constexpr int kBoxCount = 4;
  static constexpr int kFirstNumber = 28;
  static constexpr int kLastNumber = 30;

  explicit VocalirClip_SceneQuiz(const platform::ClipInit& init);
  ~VocalirClip_SceneQuiz() override;

  // Question q takes entry q of its language's list, so the right words need three entries in
  // matching order. The wrong words are shared by the questions of one language.
  void SetArr(const std::vector<std::string>& english, const std::vector<std::string>& korean,
              const std::vector<std::string>& englishWrong, const std::vector<std::string>& koreanWrong);
  void SetNarrator(std::shared_ptr<lumora::Narrator> narrator) { narrator_ = std::move(narrator); }
  void SetSwfName(const std::string& prefix) { prefix_ = prefix; }
  void Init();
  void View();
  void Stop();

  // As tests read them.
  int question() const { return questionCount; }
  int good() const { return goodCount; }
  int answer() const { return answerId; }
  bool halted() const { return halted_; }
  bool boxesOpen() const { return boxesOpen_; }
  bool promptOpen() const { return imgOpen_; }
  bool gaugeRunning() const { return isGaugePlay; }

 private:
  void ask();
  void boxTap(int number);
  void boxComplete();
  void timeOut();
  void answerNarrComplete();
  void imgTap();
  void outTap();
  void outPopTap(platform::Event& e);
  void endPopTap(platform::Event& e);
  void openBoxes(bool on);
  void openImg(bool on);
  void openOut(bool on);
  void showEndPop();
  // The number is the question index from 0, not the shown one: question 28 speaks "_WORD0".
  std::string word(int q) const { return prefix_ + "_WORD" + std::to_string(q); }
  // Unchecked index: i must be 0 to 3. The result is null when that box was not found.
  std::shared_ptr<platform::Clip> box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
  static std::string nameOf(const platform::Event& e);
  static void setText(const std::shared_ptr<platform::TextField>& tf, const std::string& text);

  // Index from 0; the shown number is this plus kFirstNumber.
  int questionCount = 0;
  int goodCount = 0;
  int answerId = 0;
  std::vector<int> randomArr;
  // The box tapped last, kept so that the out popup can halt and resume its animation.
  std::shared_ptr<platform::Clip> currentBox;
  bool isAnswer = false;
  bool isBoxPlay = false;
  bool isGaugePlay = false;
  std::shared_ptr<lumora::Narrator> narrator_;
  std::string prefix_;
  std::vector<std::string> english_, korean_, englishWrong_, koreanWrong_;

  // What takes taps; what the out popup closed, to give back on resuming.
  bool boxesOpen_ = false;
  bool imgOpen_ = false;
  bool outOpen_ = false;
  bool halted_ = false;
  // Valid while halted_ is true; outTap writes them and the resume button reads them.
  bool haltedBoxes_ = false;
  bool haltedImg_ = false;

  std::vector<std::shared_ptr<platform::Clip>> boxes_;
  std::shared_ptr<platform::Clip> gauge_, img_, btnOut_, outPop_, endPop_;
  std::shared_ptr<platform::TextField> tfNum_;
  std::vector<platform::ListenerHandle> handles_;
  platform::ListenerHandle outPopHandle_, endPopHandle_;
  // One watch per source, each dropped once its completion has been used or no longer matters, so
  // a late one cannot advance the wrong question.
  CompletionWatch boxWatch_, gaugeWatch_, narrWatch_;
};

}  // namespace moa::activities
