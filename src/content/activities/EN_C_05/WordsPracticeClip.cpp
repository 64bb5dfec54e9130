/*
 * Plays the word game as a chain of completions: intro, start button, questionSetting(), the
 * subject's effect, questionStart(), a card click, the card's reveal, the feedback, and then the
 * same question, the next one or the end popup. Each step sets a watch on a clip and the next step
 * drops it. currQuestionCount indexes the word, its sound and its picture; badCount counts the
 * misses on the current question. fnDeActivity() and fnActivity() pause and resume any point of
 * the chain, and out() takes it down.
 */
#include "content/activities/EN_C_05/WordsPracticeClip.h"

#include "content/activities/EN_C_05/Timeline_3.h"
#include "content/activities/EN_C_05/WordsPractice_TimeScoreClip.h"
#include "content/activities/frame/ActivityRoot.h"
#include "content/activities/frame/EndPopup.h"
#include "content/lib/Utility.h"
#include "platform/display/TextField.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"

namespace moa::activities {

namespace {

const char* kTag = "EN_C_05";

// The text fields lie inside the card's `mcSub`; null when that or the named field is missing or
// is no text field.
platform::TextField* textOf(const platform::Clip& card, const char* name) {
  auto sub = card.child<platform::Container>("mcSub");
  return sub ? dynamic_cast<platform::TextField*>(sub->getChildByName(name).get()) : nullptr;
}

}  // namespace

const std::array<const char*, 5> WordsPracticeClip::strArr = {"morning", "hello", "afternoon", "evening",
                                                              "night"};

WordsPracticeClip::WordsPracticeClip(ActivityRoot& root)
    : ActivityClip(root, {"mcSubject", "mcTimeAndScore", "mcTimeSound", "mcGood0", "mcGood1", "mcBad0",
                          "mcBad1", "mcBgm", "mcErrorMessage", "mcSkip", "mcEndPop", "btnOut", "mcHurryUp"}) {
  mcSubject = clip<Timeline_3>("mcSubject");
  mcTimeAndScore = clip<WordsPractice_TimeScoreClip>("mcTimeAndScore");
  mcTimeSound = clip("mcTimeSound");
  mcBgm = clip("mcBgm");
  mcErrorMessage = clip("mcErrorMessage");
  mcHurryUp = clip("mcHurryUp");
  mcGood = {clip("mcGood0"), clip("mcGood1")};
  mcBad = {clip("mcBad0"), clip("mcBad1")};
  mcSkip = clip<platform::DisplayObject>("mcSkip");
  mcEndPop = clip<EndPopup>("mcEndPop");
  if (mcSubject) {
    // The viewer and the two buttons are children of the subject clip, so they can be looked up
    // only once it is found.
    mcViewer = mcSubject->child<platform::Clip>("mcViewer");
    btnStart = mcSubject->getChildByName("btnStart");
    btnReplay = mcSubject->getChildByName("btnReplay");
  }
  if (!mcSubject || !mcTimeAndScore || !mcTimeSound || !mcBgm || !mcErrorMessage || !mcEndPop || !mcViewer ||
      !mcGood[0] || !mcGood[1] || !mcBad[0] || !mcBad[1] || !mcSkip || !btnStart || !btnReplay) {
    // The game has no fallback for these; the packaging test keeps them placed.
    platform::log::warn(kTag, ": a clip the game uses is not placed");
  }
}

WordsPracticeClip::~WordsPracticeClip() {
  // The card listeners capture `this` and must not outlive it.
  objEventControl(false);
}

std::shared_ptr<platform::Clip> WordsPracticeClip::card(int i) const {
  return mcSubject ? mcSubject->child<platform::Clip>("mcAns" + std::to_string(i)) : nullptr;
}

std::string WordsPracticeClip::questionSound() const {
  return kQuestionSound + std::to_string(currQuestionCount);
}

void WordsPracticeClip::init() {
  randomArr.clear();
  isGameOut = false;
  isPlay = false;
  isGood = false;
  isEndPop = false;  // a retry may cut the popup's feedback before it completes
  goodCount = badCount = currQuestionCount = soundReCount = 0;
  mcSubject->init();
  mcSubject->setVisible(false);
  // Read before mcViewerShow(false) overwrites them: these values are the shown state that later
  // calls and the tween return to.
  viewerScaleX_ = mcViewer->scaleX();
  viewerScaleY_ = mcViewer->scaleY();
  viewerY_ = mcViewer->y();
  mcViewerShow(false);
  mcErrorMessage->gotoAndStop("ready");
  mcBgm->gotoAndStop("ready");
  mcEndPop->Hide();
  mcTimeAndScore->Init(maxTimeNum, maxQuestionNum);
}

void WordsPracticeClip::view() {
  routeClicks(true);
  isPlay = true;
  if (mParent.library()) intro_ = mParent.library()->createClip(kIntro);
  if (intro_) {
    intro_->setName(kIntro);
    intro_->runPendingScripts();
    mParent.addChild(intro_);
    // The watch is set before the clip plays. Completion and the skip button both lead to
    // introAniComplete().
    introWatch_.watch(intro_, [this] { introAniComplete(); });
    intro_->gotoAndPlay("view");
  } else {
    platform::log::warn(kTag, ": no intro animation ", kIntro);
  }
  mcSkip->setVisible(true);
}

// Called at the end of the intro, on a skip and from out(); with no intro left it just hides the
// skip button.
void WordsPracticeClip::removeIntroAni() {
  if (intro_) {
    intro_->gotoAndStop(1);
    introWatch_.drop();
    if (intro_->parent()) intro_->parent()->removeChild(intro_.get());
    intro_.reset();
  }
  mcSkip->setVisible(false);
}

void WordsPracticeClip::introAniComplete() {
  removeIntroAni();
  mcSubject->setVisible(true);
}

void WordsPracticeClip::mcViewerShow(bool show) {
  mcViewer->setScaleX(show ? viewerScaleX_ : kHiddenViewerScale);
  mcViewer->setScaleY(show ? viewerScaleY_ : kHiddenViewerScale);
  mcViewer->setY(show ? viewerY_ : kHiddenViewerY);
  mcViewer->setVisible(show);
}

// Looks for the current word among the dealt cards only, not in the whole shuffled list, and
// leaves its place in answerId. currQuestionCount must be a valid index into strArr.
bool WordsPracticeClip::isAnswer() {
  const std::string word = strArr[static_cast<std::size_t>(currQuestionCount)];
  for (int i = 0; i < objLength && i < static_cast<int>(randomArr.size()); ++i) {
    if (randomArr[static_cast<std::size_t>(i)] == word) {
      answerId = i;
      return true;
    }
  }
  return false;
}

void WordsPracticeClip::questionSetting() {
  const int n = currQuestionCount;
  habits::takesInput(btnReplay.get(), false);
  soundReCount = 0;
  isWordSound = true;
  if (habits::isPlay(mcTimeSound)) mcTimeSound->play();
  randomArr.assign(strArr.begin(), strArr.end());
  lumora::Utility::mixList(randomArr);
  // The shuffle may leave the right word beyond the last card; it then replaces a random one. Say
  // the word is "afternoon", three cards are dealt and the order is night, hello, morning,
  // afternoon, evening: with p = 1 the cards read night, afternoon, morning and answerId is 1. No
  // word appears twice, since the right one was not among the cards.
  if (!isAnswer()) {
    auto p = static_cast<int>(lumora::Utility::randomIndex(objLength));
    randomArr[static_cast<std::size_t>(p)] = strArr[static_cast<std::size_t>(n)];
    answerId = p;
  }
  for (int i = 0; i < objLength; ++i) {
    auto c = card(i);
    if (!c) continue;
    c->gotoAndStop("default");
    c->setAlpha(1);
    const std::string& word = randomArr[static_cast<std::size_t>(i)];
    if (auto* sub = textOf(*c, "txtSub")) sub->setText(word);
    if (auto* hint = textOf(*c, "txtHint")) {
      hint->setText(word);
      hint->setVisible(false);
    }
  }
  // Frames count from 1 and questions from 0.
  mcViewer->gotoAndStop(n + 1);
  // badCount is 0 for the first question and after a right answer, and those get the character's
  // effect and the growing picture. After a question lost by too many misses it is still above 0:
  // the picture is already in view, so the count is cleared and the question starts at once.
  if (badCount == 0) {
    subjectWatch_.watch(mcSubject, [this] { mcSubjectShowComplete(); });
    mcSubject->showEffect();
    mcViewer->setVisible(true);
    viewerTween_ = platform::tween::to(
        mcViewer, 0.5, {{"scaleX", viewerScaleX_}, {"scaleY", viewerScaleY_}, {"y", viewerY_}},
        {.delay = 0.2, .ease = platform::tween::ease::quadOut}, &scope());
  } else {
    badCount = 0;
    questionStart();
  }
}

void WordsPracticeClip::mcSubjectShowComplete() {
  subjectWatch_.drop();
  questionStart();
}

void WordsPracticeClip::questionStart() {
  habits::takesInput(btnReplay.get(), true);
  panelWatch_.watch(mcTimeAndScore, [this] { timeComplete(); });
  mcTimeAndScore->Start();
  playQuestionSnd();
  // Started from rest only, so the music runs on from question to question.
  if (mcBgm->currentFrameLabel() == "ready") mcBgm->gotoAndPlay("view");
  // Cards take clicks from here on, not while the effect is still running.
  objEventControl(true);
}

void WordsPracticeClip::playQuestionSnd() {
  isWordSound = true;
  narratorWatch_.watch(narrator_, [this] { narratorComplete(); });
  const std::string name = questionSound();
  // The question sound is queued three times; until the narrator completes, isWordSound makes
  // replay() ignore taps.
  narrator_->SequentSpeak({name, name, name});
  mcTimeAndScore->Resume();
}

void WordsPracticeClip::narratorComplete() {
  narratorWatch_.drop();
  isWordSound = false;
}

void WordsPracticeClip::objEventControl(bool on) {
  habits::takesInput(btnReplay.get(), on);
  for (int i = 0; i < objLength; ++i) {
    auto c = card(i);
    auto& handle = cardHandles_[static_cast<std::size_t>(i)];
    // The old listener goes first in either case, so repeated calls with true do not stack
    // listeners on a card.
    if (c && handle) c->removeEventListener(platform::events::kClick, handle);
    handle.reset();
    if (!on || !c) continue;
    c->setAlpha(1);
    c->gotoAndStop("default");
    // Held weakly: the card holds its listener, and a shared pointer inside would keep both alive.
    std::weak_ptr<platform::Clip> weak = c;
    handle = platform::makeListener([this, weak](platform::Event&) {
      if (auto clicked = weak.lock()) objClickListener(clicked);
    });
    c->addEventListener(platform::events::kClick, handle);
  }
}

void WordsPracticeClip::objClickListener(const std::shared_ptr<platform::Clip>& clicked) {
  narrator_->Pause();
  mcTimeAndScore->Pause();
  mcTimeSound->stop();
  // One card at a time: the others go deaf until the feedback is over.
  objEventControl(false);
  currObj = clicked;
  cardWatch_.watch(currObj, [this] { objComplete(); });
  currObj->gotoAndPlay("show");
}

void WordsPracticeClip::objComplete() {
  cardWatch_.drop();
  // Emptied before the feedback, so that a pause or out() no longer takes this card for one being
  // revealed.
  auto chosen = std::move(currObj);
  currObj.reset();
  if (!chosen) return;
  const std::string& name = chosen->name();
  // The last character of the name is the card number: "mcAns2" gives '2' - '0' = 2. This holds
  // for single digits; a card without a name gets -1, which matches no answer.
  const int number = name.empty() ? -1 : name.back() - '0';
  const auto v = lumora::Utility::randomIndex(2);
  if (number == answerId) {
    isGood = true;
    badCount = 0;
    ++goodCount;
    // A right answer moves on to the next question here; a lost question does so in
    // mcFeedComplete(), after its last miss.
    ++currQuestionCount;
    mcFeed = mcGood[v];
  } else {
    isGood = false;
    ++badCount;
    mcFeed = mcBad[v];
    chosen->gotoAndStop("default");
  }
  feedWatch_.watch(mcFeed, [this] { mcFeedComplete(); });
  mcFeed->gotoAndPlay("view");
}

void WordsPracticeClip::mcFeedComplete() {
  feedWatch_.drop();
  if (mcFeed) mcFeed->gotoAndStop("ready");
  mcFeed.reset();
  if (isGood) {
    mcTimeAndScore->UpdateQuestionNum(currQuestionCount);
    if (currQuestionCount < maxQuestionNum) {
      mcViewerShow(false);
      questionSetting();
    } else {
      mcTimeAndScore->Stop();
      showEndPop();
    }
    return;
  }
  // Misses remain: the same cards are wired again, and narration and clock go on from where the
  // click paused them.
  if (badCount < badMaxCount) {
    objEventControl(true);
    narrator_->Resume();
    mcTimeAndScore->Resume();
    if (habits::isPlay(mcTimeSound)) mcTimeSound->play();
    // Must follow objEventControl(true), which sets each card back to "default" and would wipe the
    // hint.
    if (badCount == hintCount) {
      if (auto right = card(answerId)) {
        right->gotoAndStop("hint");
        if (auto* hint = textOf(*right, "txtHint")) hint->setVisible(true);
      }
    }
    return;
  }
  ++currQuestionCount;
  if (currQuestionCount < maxQuestionNum) {
    mcTimeAndScore->UpdateQuestionNum(currQuestionCount);
    questionSetting();
  } else {
    mcTimeAndScore->Stop();
    showEndPop();
  }
}

void WordsPracticeClip::replay() {
  if (isWordSound) return;
  // soundReCount starts from 0 with each question; once the replays are used up, the error message
  // plays instead.
  if (soundReCount < maxSoundReCount) {
    narrator_->Speak(questionSound());
    ++soundReCount;
  } else {
    mcErrorMessage->gotoAndPlay("view");
  }
}

// The panel completes in two cases: at the time-out, which ends the game, and before it, when the
// time sound starts. The watch stays in the second case so that the time-out is still heard.
void WordsPracticeClip::timeComplete() {
  if (mcTimeAndScore->isTimeOut) {
    panelWatch_.drop();
    mcTimeAndScore->Stop();
    showEndPop();
  } else {
    mcTimeSound->gotoAndPlay(2);
  }
}

void WordsPracticeClip::stopQuestionSnd() {
  isWordSound = false;
  mcTimeAndScore->Pause();
  narrator_->Stop();
}

void WordsPracticeClip::showEndPop() {
  isEndPop = true;
  mcTimeSound->gotoAndStop(1);
  mcTimeAndScore->Stop();
  stopQuestionSnd();
  mcBgm->gotoAndStop("ready");
  // Clicks on the root stop here, and hearPopup() below takes over for the popup.
  routeClicks(false);
  // The cards and the replay button under the popup take no taps (a time-out leaves them wired).
  objEventControl(false);
  narratorWatch_.drop();
  narrator_->Stop();
  narrator_->StopAll();
  mcEndPop->setVisible(true);
  hearPopup(mcEndPop, true);
  popWatch_.watch(mcEndPop, [this] { mcEndPopComplete(); });
  // Misses on the way do not count against the player: the good feedback needs each question
  // answered right in the end.
  if (goodCount == maxQuestionNum) {
    mcEndPop->GoodFeed();
  } else {
    mcEndPop->DefaultFeed();
  }
}

void WordsPracticeClip::mcEndPopComplete() {
  popWatch_.drop();
  isEndPop = false;
}

void WordsPracticeClip::mParentClick(platform::Event& e) {
  platform::DisplayObject* target = targetOf(e);
  if (!target) return;
  const std::string& name = target->name();
  if (name == "mcDimm") {
    sendDimm();
  } else if (name == "btnOut") {
    out();
  } else if (name == "mcSkip") {
    // Without an intro on screen a tap on the skip clip does nothing.
    if (intro_) introAniComplete();
  } else if (target == btnStart.get()) {
    questionSetting();
  } else if (target == btnReplay.get()) {
    replay();
  }
}

// Stops what is running and notes it in paused_, so that fnActivity() restarts exactly that and
// nothing that was already at rest.
void WordsPracticeClip::fnDeActivity(platform::Event*) {
  if (deactivated_) return;  // a repeated pause changes nothing
  deactivated_ = true;
  paused_ = {};
  if (auto feedback = mcEndPop->mc(); isEndPop && feedback && feedback->isPlaying()) {
    mcEndPop->Pause();
    paused_.popup = true;
  }
  // Only a count that is running: a count paused by a card reveal stays paused after the resume.
  if (mcTimeAndScore->isStart && mcTimeAndScore->counting()) {
    mcTimeAndScore->Pause();
    paused_.panel = true;
  }
  std::vector<std::shared_ptr<platform::Clip>> animated = {mcTimeSound, mcBgm,    mcErrorMessage, mcGood[0],
                                                           mcGood[1],   mcBad[0], mcBad[1]};
  if (intro_) animated.push_back(intro_);
  for (auto& c : animated) {
    if (c && habits::isPlay(c) && c->isPlaying()) {
      c->stop();
      paused_.clips.push_back(c);
    }
  }
  // The inner clip runs on its own after the outer timeline has stopped, so the list above does
  // not cover it.
  if (intro_) {
    if (auto inner = intro_->child<platform::Clip>("mc"); inner && inner->isPlaying()) {
      inner->stop();
      paused_.introInner = true;
    }
  }
  if (currObj && currObj->latestLabel() == "show" && currObj->isPlaying()) {
    currObj->stop();
    paused_.card = true;
  }
  // Only a narration that is sounding: one cut by a card click keeps its place for the card's feedback.
  const auto& channel = narrator_->narrationChannel();
  if (!isEndPop && channel && channel->playing()) {
    narrator_->Pause();
    paused_.narration = true;
  }
  mcSubject->pauseEffect();
}

void WordsPracticeClip::fnActivity(platform::Event*) {
  if (!deactivated_) return;
  deactivated_ = false;
  if (paused_.popup) mcEndPop->Resume();
  if (paused_.panel) mcTimeAndScore->Resume();
  for (auto& c : paused_.clips) {
    // The play flag is asked again, as it may have been cleared since the pause.
    if (habits::isPlay(c)) c->play();
  }
  if (paused_.introInner && intro_) {
    if (auto inner = intro_->child<platform::Clip>("mc")) inner->play();
  }
  if (paused_.card && currObj) currObj->play();
  if (paused_.narration) narrator_->Resume();
  mcSubject->resumeEffect();
  paused_ = {};
}

// Takes the game down from any step. The watches on the narrator, panel, card, feedback and popup
// are dropped before their targets are stopped or hidden, so that none of them sets off a further
// step on the way.
void WordsPracticeClip::out() {
  isGameOut = true;
  isPlay = false;
  isEndPop = false;
  isGood = false;
  mcSubject->setVisible(false);
  narratorWatch_.drop();
  narrator_->Stop();
  mcErrorMessage->gotoAndStop("ready");
  mcBgm->gotoAndStop("ready");
  mcTimeSound->gotoAndStop(1);
  // Ended before the viewer is set below, or it would go on moving it.
  if (viewerTween_) viewerTween_->kill();
  viewerTween_.reset();
  mcSubject->pauseEffect();
  subjectWatch_.drop();
  panelWatch_.drop();
  mcTimeAndScore->Stop();
  // Restores full scale and y, because init() reads them as the shown state; read while hidden,
  // they would keep the picture at the hidden size.
  mcViewerShow(true);
  objEventControl(false);
  if (currObj) {
    cardWatch_.drop();
    currObj->stop();
    currObj.reset();
  }
  if (mcFeed) {
    feedWatch_.drop();
    // The feedback can be cut short here, so mcFeedComplete() will not come to put it to rest.
    mcFeed->gotoAndStop(1);
    mcFeed.reset();
  }
  removeIntroAni();
  dropRootListeners();
  popWatch_.drop();
  mcEndPop->setVisible(false);
  mcEndPop->Hide();
  finishOut();
}

}  // namespace moa::activities
