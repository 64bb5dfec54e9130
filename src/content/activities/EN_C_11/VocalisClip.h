// Controller of the word study and quiz: the word board, the opening and closing of the study and the
// quiz scenes, the answers to the study scene's signals, and leaving.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/activities/frame/ActivityClip.h"
#include "content/activities/frame/ClipHabits.h"

namespace moa::activities {

class VocalirClip_SceneQuiz;
class VocalirClip_SceneStudy;

class VocalisClip : public ActivityClip {
 public:
  explicit VocalisClip(ActivityRoot& root);
  ~VocalisClip() override;

  // The number of words is taken from the size of english; studyLength is the length of the whole
  // study and serves to number the items.
  void Setting(int studyLength, const std::vector<std::string>& english,
               const std::vector<std::string>& korean, const std::vector<std::string>& englishWrong,
               const std::vector<std::string>& koreanWrong);
  void contentsStart(const std::string& prefix = {}) override;

  // As tests read them.
  bool quizUnlocked() const;
  bool pauseNarrating() const { return isPauseNarr; }
  // Dereferences without a check; the constructor creates the narrator and it is not replaced.
  lumora::Narrator& pauseNarrator() { return *pauseNarrator_; }
  const std::string& prefix() const { return prefix_; }

 protected:
  void init() override;
  void view() override;
  void out() override;
  void mParentClick(platform::Event& e) override;

 private:
  void mcWordClick(platform::Event& e);
  void quizOn();
  void openStudy();
  void closeStudy();
  void leaveStudy();
  void openQuiz();
  void hearStudy(bool on);
  void mcSceneStudyComplete();
  void answerState();
  void answerLabel();
  void pauseNarrComplete();
  void writingNarrComplete();
  void mcSceneQuizComplete();
  // Name of a word's narration: prefix "A" and n 3 give "A_WORD3".
  std::string word(int n) const { return prefix_ + "_WORD" + std::to_string(n); }

  std::string prefix_;
  int studyLength_ = 0;
  int wordCount_ = 0;
  std::vector<std::string> english_, korean_, englishWrong_, koreanWrong_;
  // Kept apart from the main narrator so that a word spoken during a pause does not replace the
  // narration that waits to be resumed.
  std::shared_ptr<lumora::Narrator> pauseNarrator_;
  // True while a pause narration is running; further word taps in the study are ignored until it
  // is cleared.
  bool isPauseNarr = false;

  std::shared_ptr<platform::Clip> btnStudy_, btnQuiz_;
  std::shared_ptr<platform::DisplayObject> depth_;
  std::shared_ptr<VocalirClip_SceneStudy> study_;
  std::shared_ptr<VocalirClip_SceneQuiz> quiz_;
  // Holds just the board clips that were found and carry wordHandle_, so removing the listeners
  // can walk this list.
  std::vector<std::shared_ptr<platform::Clip>> words_;
  // One handle per kind of event: wordHandle_ is shared by the board words, which the handler
  // tells apart by the event's current target.
  platform::ListenerHandle wordHandle_, studyHandle_;
  CompletionWatch pauseWatch_, writingWatch_, quizWatch_;
};

}  // namespace moa::activities
