/*
 * Runs a five-question sentence test in which tapped word tiles fly into blanks and fly back out
 * when the blank is tapped. init lays out the first question, view plays the character's intro,
 * and its completion starts the timer and the taps. Taps are off while a word flies and the
 * landing callback turns them on again, so currBox_ and targetBox_ describe one flight at a time.
 * The check button marks a full sentence and moves on; the last question or the timer's completion
 * leads to the result sheet, whose completion opens the end popup.
 */
#include "content/activities/EN_C_10/Quizbolt_MotionClip.h"

#include "content/activities/EN_C_10/Timeline_23.h"
#include "content/activities/EN_C_10/Timeline_55.h"
#include "content/activities/frame/ActivityRoot.h"
#include "content/activities/frame/EndPopup.h"
#include "platform/display/TextField.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"

namespace moa::activities {

using platform::Container;
using platform::DisplayObject;
using platform::TextField;

namespace {

const char* kTag = "sentence";

std::shared_ptr<TextField> textOf(const std::shared_ptr<Container>& box, const char* name) {
  return box ? box->child<TextField>(name) : nullptr;
}

void show(const std::shared_ptr<Container>& box, const char* name, bool on) {
  if (!box) return;
  if (auto part = box->getChildByName(name)) part->setVisible(on);
}

// A blank counts as empty while its word is hidden.
bool isEmpty(const std::shared_ptr<Container>& blank) {
  // A missing blank or text field counts as empty too, so getTargetId stops at it and
  // btnCheckClick does not mark the question.
  auto txt = textOf(blank, "txt");
  return !txt || !txt->visible();
}

}  // namespace

const std::array<std::array<const char*, Quizbolt_MotionClip::boxLength>, Quizbolt_MotionClip::maxQuestionNum>
    Quizbolt_MotionClip::boxStrArr = {{{"Bye", "Good", "Hello"},
                                       {"Hello", "Bye", "Good"},
                                       {"Hi", "Good", "afternoon"},
                                       {"night", "morning", "Good"},
                                       {"morning", "Good", "evening"}}};

// Each number is a tile index into the same row of boxStrArr, in blank order, and the length of a
// row is that question's number of blanks. Row 2, {1, 2}, wants "Good" in blank 0 and "afternoon"
// in blank 1; row 0, {2}, has one blank, for "Hello".
const std::array<std::vector<int>, Quizbolt_MotionClip::maxQuestionNum> Quizbolt_MotionClip::answerIdArr = {
    {{2}, {1, 2}, {1, 2}, {0, 2}, {2, 1}}};

Quizbolt_MotionClip::Quizbolt_MotionClip(ActivityRoot& root)
    : ActivityClip(root, {"mcEndPop", "mcTimer", "mcQuiz", "mcChar", "mcNum", "mcQuesNavi", "mcResult",
                          "btnOut", "btnDimm", "mcGuide", "mcLoading", "mcSoundApply", "mcTimeSound"}) {
  mcEndPop_ = clip<EndPopup>("mcEndPop");
  mcTimer_ = clip<Timeline_23>("mcTimer");
  mcQuiz_ = clip<Container>("mcQuiz");
  mcChar_ = clip("mcChar");
  mcNum_ = clip("mcNum");
  mcQuesNavi_ = clip("mcQuesNavi");
  mcResult_ = clip<Timeline_55>("mcResult");
  if (mcQuiz_) {
    mcQuestion_ = mcQuiz_->child<platform::Clip>("mcQuestion");
    mcImgContainer_ = mcQuiz_->child<platform::Clip>("mcImgContainer");
    btnCheck_ = mcQuiz_->getChildByName("btnCheck");
  }
  if (!mcQuiz_ || !mcQuestion_ || !mcTimer_ || !mcResult_ || !mcEndPop_ || !mcChar_)
    platform::log::warn(kTag, "the module lacks a clip the test uses");
}

// The tween and the listeners call back through a raw this pointer, so they are removed before the
// object goes.
Quizbolt_MotionClip::~Quizbolt_MotionClip() {
  killFlight();
  wireTaps(false);
  wireCheck(false);
}

// --- set-up and intro ---

void Quizbolt_MotionClip::init() {
  resultArr_.clear();
  questionCount_ = 0;
  goodCount_ = 0;
  isGameOut = false;
  isPlay = false;
  if (mcEndPop_) mcEndPop_->setVisible(false);
  if (mcResult_) mcResult_->setVisible(false);
  if (mcChar_) {
    mcChar_->setVisible(true);
    mcChar_->gotoAndStop("ready");
  }
  if (mcTimer_) mcTimer_->Init(maxTimeNum);
  questionSetting();
}

void Quizbolt_MotionClip::view() {
  routeClicks(true);
  if (!mcChar_) return;
  charWatch_.watch(mcChar_, [this] { mcCharComplete(); });
  mcChar_->gotoAndPlay("view");
}

void Quizbolt_MotionClip::mcCharComplete() {
  charWatch_.drop();
  mcChar_->gotoAndStop("ready");
  questionStart();
}

// --- questions ---

std::shared_ptr<Container> Quizbolt_MotionClip::tile(int i) const {
  return mcQuiz_ ? mcQuiz_->child<Container>("mcBox" + std::to_string(i)) : nullptr;
}

std::shared_ptr<Container> Quizbolt_MotionClip::blank(int i) const {
  return mcQuestion_ ? mcQuestion_->child<Container>("box" + std::to_string(i)) : nullptr;
}

std::shared_ptr<Container> Quizbolt_MotionClip::flyingWord() const {
  return mcQuestion_ ? mcQuestion_->child<Container>("box") : nullptr;
}

int Quizbolt_MotionClip::blankCount() const {
  return static_cast<int>(answerIdArr[static_cast<size_t>(questionCount_)].size());
}

void Quizbolt_MotionClip::questionSetting() {
  selectBoxArr_.clear();
  boxXArr_.clear();
  boxYArr_.clear();
  const int q = questionCount_ + 1;
  for (const auto& c : {mcQuestion_, mcImgContainer_, mcNum_, mcQuesNavi_}) {
    if (c) c->gotoAndStop(q);
  }
  if (auto box = flyingWord()) {
    box->setVisible(false);
    show(box, "mcQMark", false);
  }
  boxSetting();
  emptyBlanks();
}

void Quizbolt_MotionClip::boxSetting() {
  const auto& words = boxStrArr[static_cast<size_t>(questionCount_)];
  for (int i = 0; i < boxLength; ++i) {
    auto t = tile(i);
    if (auto txt = textOf(t, "txtExp")) txt->setText(words[static_cast<size_t>(i)]);
    show(t, "mcCheck", true);
    // These become the homes that flights return to, so the tiles must stand at rest here;
    // btnCheckClick calls boxReset first for that reason. A missing tile gets 0, which keeps the
    // indexes in step with the tiles.
    boxXArr_.push_back(t ? t->x() : 0);
    boxYArr_.push_back(t ? t->y() : 0);
  }
}

void Quizbolt_MotionClip::questionStart() {
  // One entry per blank: the index of the tile whose word it holds, or -1 before the first.
  selectBoxArr_.assign(static_cast<size_t>(blankCount()), -1);
  if (mcTimer_) {
    timerWatch_.watch(mcTimer_, [this] { timeComplete(); });
    mcTimer_->Start();
  }
  wireTaps(true);
  wireCheck(true);
}

// The lowest-numbered empty blank takes the next word: with blank 0 emptied and blank 1 filled,
// the result is 0. -1 means that all are filled, the state btnCheckClick requires.
int Quizbolt_MotionClip::getTargetId() const {
  for (int i = 0; i < blankCount(); ++i) {
    if (isEmpty(blank(i))) return i;
  }
  return -1;
}

// Old listeners go first in both cases, so a repeated call does not double a tap, and turning on
// binds the current question's blanks. The check button is wired apart from these and stays live
// during a flight.
void Quizbolt_MotionClip::wireTaps(bool on) {
  for (auto& [target, handle] : tapHandles_) target->removeEventListener(platform::events::kClick, handle);
  tapHandles_.clear();
  if (!on) return;
  auto add = [this](const std::shared_ptr<DisplayObject>& target, std::function<void()> fn) {
    if (!target) return;
    auto handle = platform::makeListener([fn = std::move(fn)](platform::Event&) { fn(); });
    target->addEventListener(platform::events::kClick, handle);
    tapHandles_.emplace_back(target, handle);
  };
  for (int i = 0; i < boxLength; ++i) add(tile(i), [this, i] { mcBoxClick(i); });
  for (int i = 0; i < blankCount(); ++i) add(blank(i), [this, i] { questionBoxClick(i); });
}

void Quizbolt_MotionClip::wireCheck(bool on) {
  if (checkHandle_ && btnCheck_) btnCheck_->removeEventListener(platform::events::kClick, checkHandle_);
  checkHandle_.reset();
  if (!on || !btnCheck_) return;
  checkHandle_ = platform::makeListener([this](platform::Event&) { btnCheckClick(); });
  btnCheck_->addEventListener(platform::events::kClick, checkHandle_);
}

// --- flights ---

void Quizbolt_MotionClip::mcBoxClick(int i) {
  const int target = getTargetId();
  auto t = tile(i);
  auto b = blank(target);
  if (target < 0 || !t || !b) return;
  wireTaps(false);
  show(t, "mcCheck", false);
  currBox_ = i;
  targetBox_ = target;
  selectBoxArr_[static_cast<size_t>(target)] = i;
  platform::tween::Options options;
  options.onComplete = [this] { boxMoveComplete(); };
  // The blank's position is relative to mcQuestion_ and the tile's to mcQuiz_, so the question's
  // offset is added. With the question at (100, 50) and the blank at (30, 40), the tile flies to
  // (150, 100).
  myTween_ = platform::tween::to(
      *t, kFlight, {{"x", mcQuestion_->x() + b->x() + 20}, {"y", mcQuestion_->y() + b->y() + 10}}, options,
      &scope());
}

void Quizbolt_MotionClip::boxMoveComplete() {
  myTween_.reset();
  auto t = tile(currBox_);
  auto b = blank(targetBox_);
  if (b) {
    b->setVisible(true);
    show(b, "mcQMark", false);
    if (auto txt = textOf(b, "txt")) {
      txt->setVisible(true);
      auto word = textOf(t, "txtExp");
      txt->setText(word ? word->text() : std::string());
    }
  }
  if (t) {
    // The tile waits hidden at its home, so a later return of the word only has to show it again.
    t->setPosition(boxXArr_[static_cast<size_t>(currBox_)], boxYArr_[static_cast<size_t>(currBox_)]);
    t->setVisible(false);
  }
  wireTaps(true);
}

void Quizbolt_MotionClip::questionBoxClick(int k) {
  auto b = blank(k);
  auto box = flyingWord();
  if (isEmpty(b) || !box) return;
  const int home = selectBoxArr_[static_cast<size_t>(k)];
  if (home < 0 || home >= boxLength) return;
  wireTaps(false);
  // Hides the blank but not its txt, so isEmpty still counts it as filled until the word lands,
  // and a check during the flight can go ahead.
  b->setVisible(false);
  box->setPosition(b->x(), b->y());
  box->setVisible(true);
  show(box, "mcQMark", false);
  if (auto txt = textOf(box, "txt")) {
    txt->setVisible(true);
    txt->setText(textOf(b, "txt")->text());
  }
  currBox_ = home;
  targetBox_ = k;
  platform::tween::Options options;
  options.onComplete = [this] { questionBoxMoveComplete(); };
  const auto h = static_cast<size_t>(home);
  // The reverse shift: the flying word sits inside mcQuestion_, so the question's offset is taken
  // off the tile's home. A home of (400, 300) with the question at (100, 50) gives (300, 250).
  myTween_ = platform::tween::to(
      *box, kFlight, {{"x", boxXArr_[h] - mcQuestion_->x()}, {"y", boxYArr_[h] - mcQuestion_->y()}}, options,
      &scope());
}

void Quizbolt_MotionClip::questionBoxMoveComplete() {
  myTween_.reset();
  auto b = blank(targetBox_);
  if (b) {
    show(b, "mcQMark", true);
    // Hiding txt is what makes the blank empty again. The old entry in selectBoxArr_ stays, but
    // isEmpty bars its use until the next tile overwrites it.
    show(b, "txt", false);
    b->setVisible(true);
  }
  if (auto box = flyingWord()) {
    if (b) box->setPosition(b->x(), b->y());
    box->setVisible(false);
  }
  if (auto t = tile(currBox_)) {
    t->setVisible(true);
    show(t, "mcCheck", true);
  }
  wireTaps(true);
}

void Quizbolt_MotionClip::killFlight() {
  if (myTween_) myTween_->kill();
  myTween_.reset();
}

// --- marking ---

bool Quizbolt_MotionClip::answerCheck() const {
  const auto q = static_cast<size_t>(questionCount_);
  for (int i = 0; i < blankCount(); ++i) {
    auto txt = textOf(blank(i), "txt");
    const int id = answerIdArr[q][static_cast<size_t>(i)];
    if (!txt || txt->text() != boxStrArr[q][static_cast<size_t>(id)]) return false;
  }
  return true;
}

void Quizbolt_MotionClip::btnCheckClick() {
  // A tile still flying in has not shown its word yet, so its blank is empty and the tap is
  // ignored.
  if (getTargetId() != -1) return;
  const bool right = answerCheck();
  resultArr_.push_back(right);
  if (right) ++goodCount_;
  wireTaps(false);
  // A word still flying back out of its blank is marked where it was; its landing would otherwise
  // come after the next question (or the sheet) is up and switch the taps on again.
  killFlight();
  if (questionCount_ < maxQuestionNum - 1) {
    // Must come before the count goes up and questionSetting runs: emptyBlanks works on the
    // current question's blanks, and the tile homes used here are cleared for the next one.
    boxReset();
    ++questionCount_;
    questionSetting();
    questionStart();
  } else {
    showMcResult();
  }
}

void Quizbolt_MotionClip::emptyBlanks() {
  for (int i = 0; i < blankCount(); ++i) {
    auto b = blank(i);
    if (!b) continue;
    b->setVisible(true);
    show(b, "txt", false);
    show(b, "mcQMark", true);
  }
}

void Quizbolt_MotionClip::boxReset() {
  emptyBlanks();
  for (int i = 0; i < boxLength; ++i) {
    auto t = tile(i);
    if (!t) continue;
    // The homes may not be recorded yet, as when out runs before a question has been laid out; the
    // tile then keeps its position.
    if (static_cast<size_t>(i) < boxXArr_.size())
      t->setPosition(boxXArr_[static_cast<size_t>(i)], boxYArr_[static_cast<size_t>(i)]);
    t->setVisible(true);
    show(t, "mcCheck", true);
  }
}

// --- the end of a run ---

void Quizbolt_MotionClip::timeComplete() {
  // The open question is not marked, so resultArr_ can hold fewer than five entries: time running
  // out on the third question, after two checks, leaves two.
  wireTaps(false);
  killFlight();
  showMcResult();
}

void Quizbolt_MotionClip::showMcResult() {
  wireCheck(false);
  timerWatch_.drop();
  if (mcTimer_) mcTimer_->Stop();
  if (!mcResult_) return;
  mcResult_->setVisible(true);
  resultWatch_.watch(mcResult_, [this] { mcResultComplete(); });
  mcResult_->Setting(resultArr_, goodCount_);
}

void Quizbolt_MotionClip::mcResultComplete() {
  resultWatch_.drop();
  showEndPop();
}

void Quizbolt_MotionClip::showEndPop() {
  routeClicks(false);
  if (!mcEndPop_) return;
  mcEndPop_->setVisible(true);
  hearPopup(mcEndPop_, true);
  mcEndPop_->DefaultFeed();
}

void Quizbolt_MotionClip::beforeRetry() {
  if (mcResult_) {
    mcResult_->Reset();
    mcResult_->setVisible(false);
  }
  boxReset();
}

void Quizbolt_MotionClip::mParentClick(platform::Event& e) {
  const std::string name = targetName(e);
  if (name == "mcDimm") {
    sendDimm();
  } else if (name == "btnOut") {
    out();
  }
}

// Does not ask which stage the test has reached: flight, listeners, watches, timer and popup are
// all taken down, and finishOut comes last, once this clip's own state is cleared.
void Quizbolt_MotionClip::out() {
  isGameOut = true;
  isPlay = false;
  wireTaps(false);
  boxReset();
  killFlight();
  wireCheck(false);
  if (mcResult_) mcResult_->Reset();
  resultWatch_.drop();
  timerWatch_.drop();
  if (mcTimer_) mcTimer_->Stop();
  if (mcChar_) mcChar_->gotoAndStop("ready");
  charWatch_.drop();
  dropRootListeners();
  if (mcEndPop_) {
    mcEndPop_->setVisible(false);
    mcEndPop_->Hide();
  }
  finishOut();
}

// --- pause and resume (reached only by a direct call) ---

void Quizbolt_MotionClip::fnDeActivity(platform::Event*) {
  if (mcEndPop_ && mcEndPop_->isPlay()) mcEndPop_->Pause();
  habits::pauseIfPlaying(mcChar_.get());
  if (mcTimer_ && mcTimer_->isPlay()) mcTimer_->Pause();
  // A paused flight leaves the taps off, since the landing callback that restores them waits for
  // the resume.
  if (myTween_) myTween_->pause();
}

void Quizbolt_MotionClip::fnActivity(platform::Event*) {
  if (mcEndPop_ && mcEndPop_->isPlay()) mcEndPop_->Resume();
  habits::resumeIfPlaying(mcChar_.get());
  if (mcTimer_ && mcTimer_->isPlay()) mcTimer_->Resume();
  if (myTween_) myTween_->resume();
}

}  // namespace moa::activities
