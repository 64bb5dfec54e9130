/*
 * Controls a word board, a study scene and a quiz scene, and connects them to two narrators. A tap
 * on a board word speaks it through the main narrator, which also speaks the cues of the study
 * run; words tapped during a pause go through a second narrator, so the interrupted narration can
 * be resumed. Signals from the study arrive in mcSceneStudyComplete, where the state is answered
 * first and the frame label second. Watches tie the end of a narration to the next step and are
 * dropped whenever a scene is left, so that a late ending cannot move a hidden scene. Setting must
 * come before contentsStart, which passes the lists on to both scenes.
 */
#include "content/activities/EN_C_11/VocalisClip.h"

#include "content/activities/EN_C_11/VocalirClip_SceneQuiz.h"
#include "content/activities/EN_C_11/VocalirClip_SceneStudy.h"
#include "content/activities/frame/ActivityRoot.h"
#include "platform/input/PointerEvent.h"

namespace moa::activities {

using Study = VocalirClip_SceneStudy;

VocalisClip::VocalisClip(ActivityRoot& root)
    : ActivityClip(root,
                   {"btnOut", "mcEndPop", "btnStudy", "btnQuiz", "mcDepth", "mcSceneStudy", "mcSceneQuiz"}),
      pauseNarrator_(std::make_shared<lumora::Narrator>(root)) {
  btnStudy_ = clip("btnStudy");
  btnQuiz_ = clip("btnQuiz");
  depth_ = clip<platform::DisplayObject>("mcDepth");
  study_ = clip<Study>("mcSceneStudy");
  quiz_ = clip<VocalirClip_SceneQuiz>("mcSceneQuiz");
  // The handlers are created once and kept, since the same handle is needed later to remove them.
  wordHandle_ = platform::makeListener([this](platform::Event& e) { mcWordClick(e); });
  studyHandle_ = platform::makeListener([this](platform::Event&) { mcSceneStudyComplete(); });
}

// Covers destruction without a preceding out(); after out() the word list is already empty.
VocalisClip::~VocalisClip() {
  hearStudy(false);
  for (const auto& w : words_) w->removeEventListener(platform::events::kClick, wordHandle_);
}

void VocalisClip::Setting(int studyLength, const std::vector<std::string>& english,
                          const std::vector<std::string>& korean,
                          const std::vector<std::string>& englishWrong,
                          const std::vector<std::string>& koreanWrong) {
  studyLength_ = studyLength;
  english_ = english;
  korean_ = korean;
  englishWrong_ = englishWrong;
  koreanWrong_ = koreanWrong;
  wordCount_ = static_cast<int>(english_.size());
}

// The prefix is stored first because init hands it to the quiz.
void VocalisClip::contentsStart(const std::string& prefix) {
  prefix_ = prefix;
  init();
  view();
}

// The lock has no flag of its own: frame 1 of the button means locked and frame 2 unlocked. Code
// that moves this button to another frame changes the lock too.
bool VocalisClip::quizUnlocked() const {
  return btnQuiz_ && btnQuiz_->currentFrame() == 2;
}

void VocalisClip::init() {
  isGameOut = false;
  isPauseNarr = false;
  if (btnStudy_) {
    btnStudy_->setMouseChildren(false);
    btnStudy_->gotoAndPlay("ready");
  }
  if (btnQuiz_) {
    btnQuiz_->setMouseChildren(false);
    btnQuiz_->gotoAndStop(1);
  }
  if (study_) {
    study_->setVisible(false);
    // The lists go in before Init, which sets up the first word from them.
    study_->Setting(studyLength_, wordCount_, english_, korean_);
    study_->Init();
  }
  if (quiz_) {
    quiz_->setVisible(false);
    quiz_->SetArr(english_, korean_, englishWrong_, koreanWrong_);
    quiz_->SetNarrator(narrator_);
    quiz_->SetSwfName(prefix_);
    quiz_->Init();
  }
}

void VocalisClip::view() {
  routeClicks(true);
  words_.clear();
  // Looks for mcWord0, mcWord1 and so on up to the number of words; a board with fewer clips
  // simply skips the missing ones.
  for (int n = 0; n < wordCount_; ++n) {
    auto w = mParent.child<platform::Clip>("mcWord" + std::to_string(n));
    if (!w) continue;
    w->gotoAndStop("ready");
    w->setMouseChildren(false);
    w->addEventListener(platform::events::kClick, wordHandle_);
    words_.push_back(w);
  }
}

void VocalisClip::mcWordClick(platform::Event& e) {
  auto* target = dynamic_cast<platform::Clip*>(e.currentTarget());
  if (!target || target->name().empty()) return;
  // The digit at the end of the name is the word index: mcWord7 gives 7, and word(7) is the prefix
  // followed by _WORD7.
  const int n = target->name().back() - '0';
  narrator_->Speak(word(n));
  for (const auto& w : words_) {
    if (w.get() != target) w->gotoAndStop("ready");
  }
  target->gotoAndPlay("view");
  if (depth_) {
    const int at = mParent.getChildIndex(depth_.get());
    // Lifts the tapped word to just below mcDepth, above its neighbours. With mcDepth at index 10,
    // a word lying under it moves to 9.
    if (at > 0) mParent.setChildIndex(target, at - 1);
  }
}

void VocalisClip::mParentClick(platform::Event& e) {
  const std::string name = targetName(e);
  if (name == "mcDimm") {
    sendDimm();
  } else if (name == "btnOut") {
    // The same button closes an open study and returns to the board, or leaves the activity when
    // no study is showing.
    if (study_ && study_->visible())
      closeStudy();
    else
      out();
  } else if (name == "btnStudy") {
    openStudy();
  } else if (name == "btnQuiz") {
    if (quizUnlocked()) openQuiz();
  }
}

void VocalisClip::quizOn() {
  if (btnQuiz_) btnQuiz_->gotoAndStop(2);
}

void VocalisClip::hearStudy(bool on) {
  if (!study_) return;
  if (on)
    study_->addEventListener(platform::events::kComplete, studyHandle_);
  else
    study_->removeEventListener(platform::events::kComplete, studyHandle_);
}

void VocalisClip::openStudy() {
  if (!study_) return;
  study_->setVisible(true);
  // The listener is attached before View starts the timeline, so the first cue is heard.
  hearStudy(true);
  study_->Init();
  study_->View();
}

// Used when the exit button closes the study. Dropping writingWatch_ matters because its callback
// would otherwise play the timeline of the hidden scene.
void VocalisClip::closeStudy() {
  // What the closed scene was saying is not resumed by a later pause of the quiz or the study.
  narrator_->Forget();
  pauseNarrator_->Stop();
  isPauseNarr = false;
  pauseWatch_.drop();
  writingWatch_.drop();
  study_->Stop();
  study_->setVisible(false);
}

// Used when the end popup leads out of the study. The scene is left where it stands, because
// openStudy calls Init before showing a run again.
void VocalisClip::leaveStudy() {
  // Nothing of the left scene goes on: its pause narration and its timeline stop with it.
  hearStudy(false);
  pauseNarrator_->Stop();
  pauseWatch_.drop();
  writingWatch_.drop();
  isPauseNarr = false;
  study_->stop();
  study_->setVisible(false);
}

void VocalisClip::openQuiz() {
  if (!quiz_) return;
  quiz_->setVisible(true);
  quizWatch_.watch(quiz_, [this] { mcSceneQuizComplete(); });
  quiz_->Init();
  quiz_->View();
}

void VocalisClip::mcSceneQuizComplete() {
  quizWatch_.drop();
  quiz_->setVisible(false);
}

// Both answers run for each signal. answerState may reset the state to DEFAULT on a resume, and
// answerLabel then sees the reset value.
void VocalisClip::mcSceneStudyComplete() {
  answerState();
  answerLabel();
}

void VocalisClip::answerState() {
  const std::string& state = study_->State();
  if (state == Study::PAUSE) {
    isPauseNarr = false;
    study_->stop();
    narrator_->Pause();
  } else if (state == Study::RESUME) {
    // At "end" the popup is showing, so the timeline stays still. The state also stays RESUME
    // there; a reset to DEFAULT would make answerLabel call Next again.
    if (study_->currentFrameLabel() != "end") {
      study_->StateReset();
      study_->play();
    }
    pauseWatch_.drop();
    pauseNarrator_->Stop();
    isPauseNarr = false;
    narrator_->Resume();
  } else if (state == Study::NARR_WORD || state == Study::NARR_WRITING) {
    // While a pause narration is running, further taps are ignored. pauseNarrComplete, a resume or
    // leaving the scene clears the flag.
    if (isPauseNarr) return;
    isPauseNarr = true;
    const bool writing = state == Study::NARR_WRITING;
    if (writing) {
      if (auto tapped = study_->GetTweenMc()) tapped->gotoAndPlay("view");
    } else {
      study_->ShowTween();
    }
    pauseWatch_.watch(pauseNarrator_, [this] { pauseNarrComplete(); });
    const int n = study_->GetId();
    pauseNarrator_->Speak(writing ? prefix_ + "_Writing" + std::to_string(n) : word(n));
  }
}

// A cue label carries its own frame number, so "word30" counts only while the playhead is on frame
// 30. This keeps signals from taps on other frames from speaking the word again.
void VocalisClip::answerLabel() {
  const std::string& label = study_->currentFrameLabel();
  const std::string frame = std::to_string(study_->currentFrame());
  const std::string& state = study_->State();
  const int n = study_->GetId();
  if (label == "word" + frame) {
    narrator_->Speak(word(n));
  } else if (label == "lastWord" + frame) {
    narrator_->Speak(word(n));
    study_->MaskPlay();
  } else if (label == "writing" + frame) {
    // The timeline waits here until the narration ends and writingNarrComplete plays it on.
    // Pausing or tapping on this frame signals again, and the check keeps that from restarting the
    // narration.
    if (!study_->IsPause() && state == Study::DEFAULT) {
      study_->stop();
      writingWatch_.watch(narrator_, [this] { writingNarrComplete(); });
      narrator_->Speak(prefix_ + "_Writing" + std::to_string(n));
    }
  } else if (label == "end") {
    if (state == Study::DEFAULT) {
      // The quiz is unlocked as soon as one word has run to its end, not after the last word.
      quizOn();
      study_->stop();
      // Next either restarts the timeline with the following word or leaves it stopped here under
      // the popup.
      study_->Next();
    } else if (state == Study::QUIZ_GO) {
      quizOn();
      leaveStudy();
      openQuiz();
    } else if (state == Study::RE_STUDY) {
      quizOn();
      study_->Init();
      study_->View();
    } else if (state == Study::STUDY_OUT) {
      quizOn();
      leaveStudy();
    }
  }
}

void VocalisClip::pauseNarrComplete() {
  isPauseNarr = false;
  pauseWatch_.drop();
}

void VocalisClip::writingNarrComplete() {
  writingWatch_.drop();
  if (study_) study_->play();
}

// Silences both narrators and removes listeners and watches before finishOut, so nothing that ends
// later reaches this controller. The word listeners are removed before words_ is cleared, as the
// list is what finds them.
void VocalisClip::out() {
  mParent.stop();
  isGameOut = true;
  isPlay = false;
  narrator_->StopAll();
  pauseNarrator_->Stop();
  for (const auto& w : words_) w->removeEventListener(platform::events::kClick, wordHandle_);
  words_.clear();
  hearStudy(false);
  pauseWatch_.drop();
  writingWatch_.drop();
  quizWatch_.drop();
  dropRootListeners();
  finishOut();
}

}  // namespace moa::activities
