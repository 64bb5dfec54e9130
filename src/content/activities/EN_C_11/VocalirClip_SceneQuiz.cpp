/*
 * Runs three multiple-choice questions, each ended by a box tap or by the gauge running out. ask
 * deals the words and starts the gauge; a tap plays the box's animation and then boxComplete
 * speaks the word, while timeOut goes straight to the answer. Both paths end in
 * answerNarrComplete, which asks the next question or shows the counts. Completion watches carry
 * control from step to step, and the open flags decide which taps count. The words, narrator and
 * sound prefix must be set before View.
 */
#include "content/activities/EN_C_11/VocalirClip_SceneQuiz.h"

#include "content/lib/Utility.h"
#include "platform/input/PointerEvent.h"

namespace moa::activities {

VocalirClip_SceneQuiz::VocalirClip_SceneQuiz(const platform::ClipInit& init) : Clip(init) {
  for (int i = 0; i < kBoxCount; ++i) {
    auto b = child<platform::Clip>("mcBox" + std::to_string(i));
    // Pushed even when null, so that index i stays box i for answerId and box().
    boxes_.push_back(b);
    if (!b) continue;
    b->setMouseChildren(false);
    // The box number is the last character of its instance name.
    std::weak_ptr<platform::Clip> weak = b;
    handles_.push_back(b->on(platform::events::kClick, [this, weak](platform::Event&) {
      if (auto c = weak.lock()) boxTap(c->name().back() - '0');
    }));
  }
  gauge_ = child<platform::Clip>("mcGauge");
  img_ = child<platform::Clip>("mcImg");
  btnOut_ = child<platform::Clip>("btnQuizOut");
  outPop_ = child<platform::Clip>("mcOutPop");
  endPop_ = child<platform::Clip>("mcQuizEndPop");
  tfNum_ = child<platform::TextField>("tfNum");
  if (img_) {
    img_->setMouseChildren(false);
    handles_.push_back(img_->on(platform::events::kClick, [this](platform::Event&) { imgTap(); }));
  }
  if (btnOut_)
    handles_.push_back(btnOut_->on(platform::events::kClick, [this](platform::Event&) { outTap(); }));
  // One listener serves the whole popup: taps on its buttons bubble up to it, and the handler
  // tells them apart by the target's name.
  if (outPop_)
    outPopHandle_ = outPop_->on(platform::events::kClick, [this](platform::Event& e) { outPopTap(e); });
  if (endPop_)
    endPopHandle_ = endPop_->on(platform::events::kClick, [this](platform::Event& e) { endPopTap(e); });
}

VocalirClip_SceneQuiz::~VocalirClip_SceneQuiz() = default;

void VocalirClip_SceneQuiz::SetArr(const std::vector<std::string>& english,
                                   const std::vector<std::string>& korean,
                                   const std::vector<std::string>& englishWrong,
                                   const std::vector<std::string>& koreanWrong) {
  english_ = english;
  korean_ = korean;
  englishWrong_ = englishWrong;
  koreanWrong_ = koreanWrong;
}

std::string VocalirClip_SceneQuiz::nameOf(const platform::Event& e) {
  // For a target that is not a display object the cast gives null, and the popup handlers then
  // match no button.
  auto* target = dynamic_cast<platform::DisplayObject*>(e.target());
  return target ? target->name() : std::string();
}

void VocalirClip_SceneQuiz::setText(const std::shared_ptr<platform::TextField>& tf, const std::string& text) {
  if (tf) tf->setText(text);
}

void VocalirClip_SceneQuiz::openBoxes(bool on) {
  // The flag and the mouse setting change together. boxTap tests the flag itself, and outTap saves
  // it so that a resumed quiz gets the same state back.
  boxesOpen_ = on;
  for (const auto& b : boxes_)
    if (b) b->setMouseEnabled(on);
}

void VocalirClip_SceneQuiz::openImg(bool on) {
  imgOpen_ = on;
  if (img_) img_->setMouseEnabled(on);
}

void VocalirClip_SceneQuiz::openOut(bool on) {
  outOpen_ = on;
  if (btnOut_) btnOut_->setMouseEnabled(on);
}

// Returns to the state before the first question: counts at 0, popups hidden, boxes and picture
// closed, out button open. It leaves the watches and the narrator alone, so a running quiz has to
// go through Stop.
void VocalirClip_SceneQuiz::Init() {
  isBoxPlay = false;
  isGaugePlay = false;
  halted_ = false;
  currentBox.reset();
  if (gauge_) gauge_->gotoAndStop("ready");
  if (img_) img_->gotoAndStop("ready");
  if (outPop_) outPop_->setVisible(false);
  if (endPop_) endPop_->setVisible(false);
  questionCount = 0;
  goodCount = 0;
  setText(tfNum_, std::to_string(kFirstNumber));
  for (const auto& b : boxes_) {
    if (!b) continue;
    b->gotoAndStop("ready");
    if (auto tf = b->child<platform::Clip>("mcTf")) tf->gotoAndStop(1);
  }
  openBoxes(false);
  openImg(false);
  openOut(true);
}

// Asks from the current questionCount without resetting, so it relies on an earlier Init or Stop.
void VocalirClip_SceneQuiz::View() {
  ask();
}

void VocalirClip_SceneQuiz::Stop() {
  // Dropped before the narrator is cut, so the cut cannot be taken for the end of an answer and
  // move the quiz on.
  narrWatch_.drop();
  // Forgotten, not only cut: the next opening's halt and resume must not speak it again.
  if (narrator_) narrator_->Forget();
  if (outPop_) outPop_->setVisible(false);
  if (endPop_) endPop_->setVisible(false);
  gaugeWatch_.drop();
  boxWatch_.drop();
  if (gauge_) gauge_->gotoAndStop("ready");
  openBoxes(false);
  openImg(false);
  Init();
}

void VocalirClip_SceneQuiz::ask() {
  const int q = questionCount;
  // The middle question, number 29, is asked with Korean words and the other two with English
  // ones.
  const bool korean = q == 1;
  const auto& targets = korean ? korean_ : english_;
  const auto& wrong = korean ? koreanWrong_ : englishWrong_;
  // Question 0 with answerId 2 and randomArr {3, 0, 1, 2}: box 2 shows entry 0 of the right words,
  // and boxes 0, 1 and 3 show wrong words 3, 0 and 2. The slot at the answer's own index goes
  // unused.
  randomArr = lumora::Utility::createRandomList(0, static_cast<int>(wrong.size()));
  answerId = static_cast<int>(lumora::Utility::randomIndex(kBoxCount));
  for (int i = 0; i < kBoxCount; ++i) {
    auto b = box(i);
    if (!b) continue;
    b->gotoAndStop("ready");
    auto mcTf = b->child<platform::Clip>("mcTf");
    if (!mcTf) continue;
    mcTf->gotoAndStop(korean ? 2 : 1);
    std::string shown;
    if (i == answerId) {
      if (static_cast<std::size_t>(q) < targets.size()) shown = targets[static_cast<std::size_t>(q)];
    } else if (static_cast<std::size_t>(i) < randomArr.size()) {
      const auto at = static_cast<std::size_t>(randomArr[static_cast<std::size_t>(i)]);
      if (at < wrong.size()) shown = wrong[at];
    }
    // Looked up after the frame change, so the text goes to the field of the frame now shown. A
    // missing word writes an empty text, which clears the previous question's.
    setText(mcTf->child<platform::TextField>("tf"), shown);
  }
  openBoxes(true);
  if (img_) {
    img_->gotoAndStop("ready");
    if (auto inner = img_->child<platform::Clip>("mc")) inner->gotoAndStop(q + 1);
  }
  // Question 30 is also spoken, and its picture can be tapped to hear the word again.
  if (q == 2) {
    if (narrator_) narrator_->Speak(word(q));
    if (img_) img_->gotoAndPlay("view");
    openImg(true);
  }
  if (gauge_) {
    // Watched before it plays, and started from "ready" so that each question gets the full time.
    gaugeWatch_.watch(gauge_, [this] { timeOut(); });
    isGaugePlay = true;
    gauge_->gotoAndPlay("ready");
  }
}

void VocalirClip_SceneQuiz::imgTap() {
  if (!imgOpen_ || !img_) return;
  img_->gotoAndPlay("view");
  if (narrator_) narrator_->Speak(word(questionCount));
}

void VocalirClip_SceneQuiz::boxTap(int number) {
  // The flag closes after the first tap, so a question is answered and counted once.
  if (!boxesOpen_ || number < 0 || number >= kBoxCount) return;
  currentBox = box(number);
  boxWatch_.watch(currentBox, [this] { boxComplete(); });
  isAnswer = number == answerId;
  isBoxPlay = true;
  if (isAnswer) {
    ++goodCount;
    if (narrator_) narrator_->Speak(prefix_ + "_OK");
    currentBox->gotoAndPlay("ok");
  } else {
    if (narrator_) narrator_->Speak(prefix_ + "_NO");
    currentBox->gotoAndPlay("no");
  }
  openBoxes(false);
  // The gauge is halted and its watch dropped, so timeOut cannot follow an answer. With
  // isGaugePlay false, resuming from the out popup will not restart it either.
  isGaugePlay = false;
  if (gauge_) gauge_->stop();
  gaugeWatch_.drop();
}

void VocalirClip_SceneQuiz::boxComplete() {
  boxWatch_.drop();
  isBoxPlay = false;
  // After a wrong tap the right box is shown as well; a right tap has already played its own "ok".
  if (!isAnswer) {
    if (auto right = box(answerId)) right->gotoAndPlay("answer");
  }
  if (narrator_) {
    narrWatch_.watch(narrator_, [this] { answerNarrComplete(); });
    narrator_->SequentSpeak({word(questionCount), prefix_ + "_DELAY"});
  }
}

void VocalirClip_SceneQuiz::timeOut() {
  isGaugePlay = false;
  openImg(false);
  gaugeWatch_.drop();
  if (gauge_) gauge_->stop();
  openBoxes(false);
  // The spoken word of question 30 may still be running, so it is unwatched and cut before the
  // answer sequence starts.
  narrWatch_.drop();
  if (narrator_) narrator_->Stop();
  if (auto right = box(answerId)) right->gotoAndPlay("answer");
  if (narrator_) {
    narrWatch_.watch(narrator_, [this] { answerNarrComplete(); });
    // No tap has spoken the "_NO" sound here, so it leads the sequence. With prefix EN_C_11, the
    // first question gives EN_C_11_NO, EN_C_11_WORD0, EN_C_11_DELAY. goodCount stays as it is, so
    // running out of time counts as wrong.
    narrator_->SequentSpeak({prefix_ + "_NO", word(questionCount), prefix_ + "_DELAY"});
  }
}

void VocalirClip_SceneQuiz::answerNarrComplete() {
  narrWatch_.drop();
  // 30 - 28 = 2, so counts 0 and 1 lead to another question and count 2 ends the quiz.
  if (questionCount < kLastNumber - kFirstNumber) {
    ++questionCount;
    setText(tfNum_, std::to_string(questionCount + kFirstNumber));
    ask();
    return;
  }
  openImg(false);
  showEndPop();
}

void VocalirClip_SceneQuiz::showEndPop() {
  // The 27 questions before number 28 count as right. With goodCount 2 the popup shows 28 + 2 - 1
  // = 29 right and 30 - 29 = 1 wrong.
  const int right = kFirstNumber + goodCount - 1;
  if (endPop_) {
    setText(endPop_->child<platform::TextField>("tfGood"), std::to_string(right));
    setText(endPop_->child<platform::TextField>("tfBad"), std::to_string(kLastNumber - right));
    endPop_->setVisible(true);
  }
  // The popup covers the out button.
  openOut(false);
}

void VocalirClip_SceneQuiz::endPopTap(platform::Event& e) {
  if (!endPop_ || !endPop_->visible()) return;
  const std::string name = nameOf(e);
  if (name == "btnReQuiz") {
    endPop_->setVisible(false);
    // Must come before ask, which reads questionCount; it also reopens the out button that
    // showEndPop closed.
    Init();
    ask();
  } else if (name == "btnQuizOut") {
    endPop_->setVisible(false);
    openOut(true);
    habits::sendComplete(*this);
  }
}

void VocalirClip_SceneQuiz::outTap() {
  // Covered while a popup shows; a second halt would lose the narration's place.
  if (!outOpen_ || halted_) return;
  halted_ = true;
  if (narrator_) narrator_->Pause();
  // isBoxPlay and isGaugePlay stay set while halted, because they tell the resume what to play on.
  if (isBoxPlay && currentBox) currentBox->stop();
  if (isGaugePlay && gauge_) gauge_->stop();
  // Saved before the calls below overwrite both flags.
  haltedBoxes_ = boxesOpen_;
  haltedImg_ = imgOpen_;
  openBoxes(false);
  openImg(false);
  openOut(false);
  if (outPop_) {
    outPop_->setVisible(true);
    outPop_->gotoAndPlay("view");
  }
}

void VocalirClip_SceneQuiz::outPopTap(platform::Event& e) {
  if (!halted_ || !outPop_) return;
  const std::string name = nameOf(e);
  if (name == "btnQuizResume") {
    halted_ = false;
    outPop_->setVisible(false);
    outPop_->gotoAndPlay("ready");
    if (narrator_) narrator_->Resume();
    // play goes on from the halted frame. After a halt during a "no" animation the box runs on to
    // its completion, while the gauge stays still because boxTap cleared its flag.
    if (isBoxPlay && currentBox) currentBox->play();
    if (isGaugePlay && gauge_) gauge_->play();
    openBoxes(haltedBoxes_);
    openImg(haltedImg_);
    openOut(true);
  } else if (name == "btnQuizOut") {
    halted_ = false;
    outPop_->setVisible(false);
    outPop_->gotoAndPlay("ready");
    // The scene is back in its first state before the completion goes out, so a listener may open
    // it again at once.
    Stop();
    habits::sendComplete(*this);
  }
}

}  // namespace moa::activities
