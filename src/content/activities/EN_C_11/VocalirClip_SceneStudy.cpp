/*
 * Runs a word study as one timeline replayed per word: wordSetup fills the clips with the current
 * word, View plays the run, and Next moves to the following word or opens the end popup. The
 * listener on the scene gets a bare "complete" for timeline cues as well as for taps, and tells
 * them apart by reading State(), the frame label and GetTweenMc(). For that reason a tap stores
 * its state and clip before it signals. Setting has to come before Init, because Init already
 * draws the first word from the lists.
 */
#include "content/activities/EN_C_11/VocalirClip_SceneStudy.h"

#include "content/activities/frame/ClipHabits.h"
#include "platform/input/PointerEvent.h"

namespace moa::activities {

VocalirClip_SceneStudy::VocalirClip_SceneStudy(const platform::ClipInit& init) : Clip(init) {
  mcImg_ = child<platform::Clip>("mcImg");
  black_ = child<platform::Clip>("mcWordE_black");
  pink_ = child<platform::Clip>("mcWordE_pink");
  mask_ = child<platform::Clip>("mcWordPinkMask");
  wordK_ = child<platform::Clip>("mcWordK");
  writing_ = child<platform::Clip>("mcWriting");
  btnPlayPause_ = child<platform::Clip>("btnPlayPause");
  btnKor_ = child<platform::Clip>("btnKor");
  endPop_ = child<platform::Clip>("mcStudyEndPop");
  tfNum_ = child<platform::TextField>("tfNum");
  // These signals leave state_ untouched, so a cue reached in normal play is read together with
  // the state DEFAULT.
  for (int frame : kSignalFrames) addFrameScript(frame, [this] { signal(); });

  for (const auto& clip : {mcImg_, black_, pink_, wordK_, writing_}) {
    if (!clip) continue;
    clip->setMouseChildren(false);
    // The handler holds its clip weakly; a strong capture would let the handler keep its own clip
    // alive.
    std::weak_ptr<platform::Clip> weak = clip;
    handles_.push_back(clip->on(platform::events::kClick, [this, weak](platform::Event&) {
      if (auto c = weak.lock()) contentTap(c);
    }));
  }
  if (btnPlayPause_) {
    btnPlayPause_->setMouseChildren(false);
    handles_.push_back(
        btnPlayPause_->on(platform::events::kClick, [this](platform::Event&) { playPauseTap(); }));
  }
  if (btnKor_) {
    btnKor_->setMouseChildren(false);
    handles_.push_back(btnKor_->on(platform::events::kClick, [this](platform::Event&) { korTap(); }));
  }
}

// The words are the last wordCount items of a longer study. With studyLength 20 and wordCount 8,
// defaultWordId is 12, so wordId 0 is shown as item 13 and wordId 7 as item 20.
void VocalirClip_SceneStudy::Setting(int studyLength, int wordCount, const std::vector<std::string>& english,
                                     const std::vector<std::string>& korean) {
  maxWordId = studyLength;
  defaultWordId = studyLength - wordCount;
  english_ = english;
  korean_ = korean;
}

// Goes back to the first word at rest with pause, Korean overlay and tapped clip forgotten.
// Clearing wordId has to precede wordSetup and showNumber, which both read it.
void VocalirClip_SceneStudy::Init() {
  state_ = DEFAULT;
  isPause = false;
  isKor = false;
  wordId = 0;
  tweenMc.reset();
  gotoAndStop("ready");
  if (mask_) mask_->gotoAndStop("ready");
  if (btnPlayPause_) btnPlayPause_->gotoAndStop(1);
  if (btnKor_) btnKor_->gotoAndStop(1);
  hearEndPop(false);
  if (endPop_) endPop_->setVisible(false);
  wordSetup();
  showNumber();
}

void VocalirClip_SceneStudy::Stop() {
  stop();
  hearEndPop(false);
  Init();
}

void VocalirClip_SceneStudy::View() {
  gotoAndPlay("view");
}

// With maxWordId 20 and defaultWordId 12, wordId 6 gives 18 < 19 and moves on to 7, while wordId 7
// gives 19 and opens the popup. The Korean setting carries over to the next word, since isKor is
// not touched here.
void VocalirClip_SceneStudy::Next() {
  if (wordId + defaultWordId < maxWordId - 1) {
    ++wordId;
    showNumber();
    gotoAndStop("ready");
    if (mask_) mask_->gotoAndStop("ready");
    wordSetup();
    gotoAndPlay("view");
  } else if (endPop_) {
    endPop_->setVisible(true);
    hearEndPop(true);
  }
}

bool VocalirClip_SceneStudy::EndPopShown() const {
  return endPop_ && endPop_->visible();
}

void VocalirClip_SceneStudy::MaskPlay() {
  if (mask_) mask_->gotoAndPlay("view");
}

// tweenMc is null from Init until a tap during a pause. The black and pink clips show the same
// word, so a tap on one replays both and keeps them in step.
void VocalirClip_SceneStudy::ShowTween() {
  if (!tweenMc) return;
  tweenMc->gotoAndPlay("view");
  if (tweenMc == black_ && pink_) pink_->gotoAndPlay("view");
  if (tweenMc == pink_ && black_) black_->gotoAndPlay("view");
}

void VocalirClip_SceneStudy::signal() {
  habits::sendComplete(*this);
}

// The state is stored first because the listener reads State() while it answers the signal.
void VocalirClip_SceneStudy::setState(const char* state) {
  state_ = state;
  signal();
}

void VocalirClip_SceneStudy::setText(const std::shared_ptr<platform::Clip>& holder, const std::string& text) {
  if (!holder) return;
  auto inner = holder->child<platform::Clip>("mc");
  if (!inner) return;
  if (auto tf = inner->child<platform::TextField>("tf")) tf->setText(text);
}

// Loads the word at wordId into the clips and puts them back at "ready". An index past the end of
// a list gives an empty text, so lists of different length do no harm here.
void VocalirClip_SceneStudy::wordSetup() {
  const auto n = static_cast<std::size_t>(wordId);
  const std::string word = n < english_.size() ? english_[n] : std::string();
  const std::string meaning = n < korean_.size() ? korean_[n] : std::string();
  if (mcImg_) {
    mcImg_->gotoAndStop("ready");
    // Frames count from 1 and words from 0, so word 0 is on frame 1.
    if (auto inner = mcImg_->child<platform::Clip>("mc")) inner->gotoAndStop(wordId + 1);
  }
  for (const auto& clip : {black_, pink_}) {
    if (!clip) continue;
    clip->gotoAndStop("ready");
    setText(clip, word);
  }
  if (pink_ && mask_ && pink_->mask() != mask_) pink_->setMask(mask_);
  if (wordK_) {
    wordK_->gotoAndStop("ready");
    setText(wordK_, meaning);
  }
  if (writing_) {
    writing_->gotoAndStop("ready");
    if (auto inner = writing_->child<platform::Clip>("mc")) inner->gotoAndStop(wordId + 1);
  }
  // Comes after the frame change in the writing clip, so that the mcKor found on the new frame
  // gets the current setting.
  showKor();
  for (const auto& clip : {mcImg_, black_, pink_, wordK_, writing_, btnPlayPause_, btnKor_})
    if (clip) clip->setMouseEnabled(true);
}

void VocalirClip_SceneStudy::showNumber() {
  if (tfNum_) tfNum_->setText(std::to_string(ItemNumber()));
}

void VocalirClip_SceneStudy::showKor() {
  if (!writing_) return;
  auto inner = writing_->child<platform::Clip>("mc");
  if (!inner) return;
  if (auto kor = inner->getChildByName("mcKor")) kor->setVisible(isKor);
}

// Taps count only during a pause. tweenMc is set before the signal, as the listener asks for the
// tapped clip while answering it.
void VocalirClip_SceneStudy::contentTap(const std::shared_ptr<platform::Clip>& clip) {
  if (!isPause) return;
  tweenMc = clip;
  setState(clip == writing_ ? NARR_WRITING : NARR_WORD);
}

// Button frame 1 stands for running and frame 2 for paused. The timeline itself is stopped or
// played by the listener that answers PAUSE or RESUME.
void VocalirClip_SceneStudy::playPauseTap() {
  isPause = !isPause;
  if (btnPlayPause_) btnPlayPause_->gotoAndStop(isPause ? 2 : 1);
  setState(isPause ? PAUSE : RESUME);
}

void VocalirClip_SceneStudy::korTap() {
  isKor = !isKor;
  if (btnKor_) btnKor_->gotoAndStop(isKor ? 2 : 1);
  showKor();
}

// The old listener is removed before a new one is added, so repeated calls with true still leave a
// single one and a tap is answered once.
void VocalirClip_SceneStudy::hearEndPop(bool on) {
  if (!endPop_) return;
  if (endPopHandle_) endPop_->removeEventListener(platform::events::kClick, endPopHandle_);
  endPopHandle_.reset();
  if (on) endPopHandle_ = endPop_->on(platform::events::kClick, [this](platform::Event& e) { endPopTap(e); });
}

void VocalirClip_SceneStudy::endPopTap(platform::Event& e) {
  // The target is the object that was hit inside the popup, and its name picks the state. A tap on
  // another part of the popup leaves state null and the popup open.
  auto* target = dynamic_cast<platform::DisplayObject*>(e.target());
  const std::string name = target ? target->name() : std::string();
  const char* state = name == "btnQuizGo"     ? QUIZ_GO
                      : name == "btnReStudy"  ? RE_STUDY
                      : name == "btnStudyOut" ? STUDY_OUT
                                              : nullptr;
  if (!state) return;
  // The popup is closed before the signal, because the answer to RE_STUDY restarts this scene from
  // within setState.
  hearEndPop(false);
  endPop_->setVisible(false);
  setState(state);
}

}  // namespace moa::activities
