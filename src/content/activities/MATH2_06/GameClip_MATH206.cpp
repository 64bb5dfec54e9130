/*
 * Runs ten three-digit questions on one board, one after another against a single clock. A press
 * on a digit tile, or on a digit already placed, starts a drag; the release looks for an open box,
 * puts a copy of the digit there, and has the answer judged once its three boxes are full. The end
 * of the reaction sound then moves the game on: to the next question after a right answer, or to a
 * "BAD" signal after a wrong one, when BadComplete has to be called to reopen the board. Init must
 * come before StartGame.
 */
#include "content/activities/MATH2_06/GameClip_MATH206.h"

#include <cmath>

#include "content/activities/MATH2_06/Clips.h"
#include "content/activities/MATH2_06/mc_timebar_144.h"
#include "content/activities/frame/ClipHabits.h"
#include "content/lib/DuplicateObj.h"
#include "content/lib/Utility.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvent.h"
#include "platform/tween/Ease.h"

namespace moa::activities::crossword {

namespace tw = platform::tween;

// Questions after which the solved boxes give way to puzzle pieces. boxHideCount walks through the
// list once, so it must stay in ascending order. Questions 0 to 2 use boxes 0 to 6, questions 3
// and 4 use 7, 8, 9, 11 and 15, and the rest use the others, so no later question needs a box that
// is already hidden.
const std::array<int, 3> GameClip_MATH206::boxHideIdArr{2, 4, 9};
// Digit i of an answer belongs to slot i, so each answer needs exactly three digits; a digit
// placed beyond the end of a shorter number would be judged wrong.
const std::array<int, GameClip_MATH206::questionLength> GameClip_MATH206::answerArr{230, 300, 910, 360, 600,
                                                                                    740, 480, 800, 100, 500};
// Box ids of each question in digit order. An id found in two rows is a crossing, and both answers
// must have the same digit there: box 1 is the second digit of 230 and the first of 300, a 3 in
// both. A change to answerArr has to keep this true.
const std::array<std::array<int, 3>, GameClip_MATH206::questionLength> GameClip_MATH206::boxIdArr{
    {{0, 1, 6},
     {1, 2, 3},
     {4, 5, 6},
     {7, 8, 9},
     {8, 11, 15},
     {12, 13, 14},
     {13, 16, 21},
     {16, 17, 18},
     {10, 14, 17},
     {19, 20, 21}}};
// Rotation of mcLine in degrees for each question; 0, 4, 6 and 8 are the ones where it is turned
// by a quarter.
const std::array<double, GameClip_MATH206::questionLength> GameClip_MATH206::lineRotateArr{90, 0,  0, 0,  90,
                                                                                           0,  90, 0, 90, 0};

namespace {

constexpr const char* kFixName = "mcFixNum";

// A random whole angle of 20 to 59 degrees, either way.
double flyAngle() {
  const double size = std::floor(20 + lumora::Utility::random() * 40);
  return lumora::Utility::random() < 0.5 ? -size : size;
}

}  // namespace

GameClip_MATH206::GameClip_MATH206(const platform::ClipInit& init) : Clip(init) {
  for (int d = 0; d < mcBottomNumLength; ++d) habits::tapAsWhole(part("mcBottomNum" + std::to_string(d)));
  for (const char* name : {"btnGameOut", "btnGamePause"}) habits::tapAsWhole(part(name));
  if (auto pop = part("popGamePause")) habits::tapAsWhole(pop->getChildByName("btnGameResume"));
  if (auto pop = part("popGameOver")) {
    for (const char* name : {"btnGameOut", "btnGameRe"}) habits::tapAsWhole(pop->getChildByName(name));
  }
  // The drag image follows the pointer and so lies right under it; with its mouse input off it
  // does not become the target itself.
  if (auto drag = part("mcMoveNum")) {
    drag->setMouseEnabled(false);
    drag->setMouseChildren(false);
  }
}

GameClip_MATH206::~GameClip_MATH206() {
  endDrag();
}

// Null if there is no such child or it is not a Clip, which is why callers test the result before
// using it.
platform::ClipPtr GameClip_MATH206::part(const std::string& name) const {
  return std::dynamic_pointer_cast<platform::Clip>(getChildByName(name));
}

// The bar is looked up afresh on every call and the raw pointer owns nothing, so it should not be
// stored.
mc_timebar_144* GameClip_MATH206::timeBar() const {
  return dynamic_cast<mc_timebar_144*>(getChildByName("mcTimeBar").get());
}

// The state is set before the event goes out, because a listener reads it back through GetState.
void GameClip_MATH206::signal(const char* state) {
  currState = state;
  habits::sendComplete(*this);
}

// Brings the board back to question 0 with all boxes empty and visible. The clock is only set
// here; it starts, and gets its listener, with the first question.
void GameClip_MATH206::Init() {
  boxControlArr.clear();
  questionId = 0;
  boxHideCount = 0;
  mcPuzzleNumShowId = 0;
  judging_ = false;
  paused_ = false;
  for (const char* name : {"mcPopBgContainer", "popGameOver", "popGamePause", "mcLine", "mcMoveNum"}) {
    if (auto c = part(name)) c->setVisible(false);
  }
  if (auto q = part("mcQuestion")) {
    q->gotoAndStop(1);
    q->setY(mcQuestionHideY);
  }
  mcCurrLabel = "ready";
  gotoDog("ready");
  gotoChar("ready");
  for (const char* name : {"mcEffectSound", "mcTimeSound"}) {
    if (auto c = part(name)) c->gotoAndStop("ready");
  }
  if (auto* bar = timeBar()) bar->Init(allTime, hurryTime0, hurryTime1);
  for (int i = 0; i < questionLength; ++i) {
    if (auto p = part("mcPuzzleNum" + std::to_string(i))) p->gotoAndStop(1);
  }
  for (int b = 0; b < mcBoxLength; ++b) {
    if (auto c = box(b)) {
      c->gotoAndStop(1);
      c->setVisible(true);
    }
  }
  buttons(true);
}

void GameClip_MATH206::StartNarration() {
  gotoChar("narration");
}

void GameClip_MATH206::StopNarration() {
  gotoChar("ready");
}

void GameClip_MATH206::StartGame() {
  questionStart();
}

// Opens the question in questionId. Boxes solved at a crossing keep frame 2, so only the others
// are left to fill: in question 1 box 1 already shows the 3 of 300, and the learner adds two
// zeros.
void GameClip_MATH206::questionStart() {
  duplicateMcArr = {};
  currBoxIdArr = boxIdArr[questionId];
  judging_ = false;
  if (auto line = part("mcLine"); line) {
    if (auto mid = box(currBoxIdArr[1])) {
      // The line is centred on the middle box: with x 100 and width 40 it is set at x 120.
      line->setPosition(mid->x() + mid->width() / 2, mid->y() + mid->height() / 2);
    }
    line->setRotation(lineRotateArr[questionId]);
    line->setVisible(true);
  }
  auto q = part("mcQuestion");
  // Frames count from 1 and questions from 0, hence the added 1.
  if (q) q->gotoAndStop(questionId + 1);
  // Only a fully opaque clip is faded, so once it has gone to 0 later questions leave it alone.
  if (auto mg = part("_mg"); mg && mg->alpha() == 1) {
    mgTween_ = tw::to(*mg, 0.5, {{"alpha", 0}}, {.ease = tw::ease::backOut}, habits::moduleScope(*this));
  }
  if (q) {
    showTween_ = tw::to(*q, 0.5, {{"y", mcQuestionDefaultY}}, {.delay = 0.2, .ease = tw::ease::backOut},
                        habits::moduleScope(*this));
  }
  if (auto fx = part("mcEffectSound")) fx->gotoAndPlay("question");
  tiles(true);
  // The character returns to the mood the clock has reached, not always to "ready".
  gotoChar(mcCurrLabel);
  // One clock covers all ten questions, so it is started with the first one only.
  if (questionId == 0) {
    listenTimeBar(true);
    if (auto* bar = timeBar()) bar->Start();
  }
}

// Switching off only clears the flag that press tests; the listeners stay on the tiles. Switching
// on again therefore adds none, or one press would be handled twice.
void GameClip_MATH206::tiles(bool on) {
  tilesLive_ = on;
  if (!on || !tileHandles_.empty()) return;
  for (int d = 0; d < mcBottomNumLength; ++d) {
    if (auto tile = part("mcBottomNum" + std::to_string(d))) {
      tileHandles_.push_back(
          tile->on(platform::events::kPointerDown, [this](platform::Event& e) { press(e); }));
    }
  }
}

// Starts a drag from either of two sources. A placed digit is taken off the board, so dropping it
// outside an open box discards it; a bottom tile is merely hidden until the drag ends.
void GameClip_MATH206::press(platform::Event& e) {
  // Covered by a popup, judging, or another drag: the board takes nothing.
  if (!tilesLive_ || judging_ || dragging_ || paused_) return;
  auto* target = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
  if (!target) return;
  const std::string& name = target->name();
  if (name == kFixName) {
    auto* placed = dynamic_cast<platform::Clip*>(target);
    if (!placed) return;
    // Frame n shows digit n - 1, so a clip on frame 4 is picked up as a 3.
    selectNumId = placed->currentFrame() - 1;
    // The slot has to be emptied as well, or hitCheck would go on treating the box as occupied.
    for (auto& slot : duplicateMcArr) {
      if (slot.get() == placed) slot.reset();
    }
    removeChild(placed);
  } else {
    if (name.rfind("mcBottomNum", 0) != 0) return;
    // One character is enough because the ten tiles end in 0 to 9.
    pressedTile_ = name.back() - '0';
    target->setVisible(false);
    selectNumId = pressedTile_;
  }
  auto* stage = this->stage();
  auto drag = part("mcMoveNum");
  if (!stage || !drag) return;
  drag->gotoAndStop(selectNumId + 1);
  drag->setVisible(true);
  dragging_ = true;
  if (auto* p = dynamic_cast<platform::PointerEvent*>(&e)) moveTo(p->stageX(), p->stageY());
  dragStage_ = stage;
  // Move and release are heard on the stage, not on the tile, so the drag carries on once the
  // pointer has left the tile.
  moveHandle_ = stage->on(platform::events::kPointerMove, [this](platform::Event& ev) {
    if (auto* p = dynamic_cast<platform::PointerEvent*>(&ev)) moveTo(p->stageX(), p->stageY());
  });
  // Any release ends the drag, and so does a lost pointer (it sends pointerUp to the stage).
  upHandle_ = stage->on(platform::events::kPointerUp, [this](platform::Event&) { release(); });
}

void GameClip_MATH206::moveTo(double stageX, double stageY) {
  auto drag = part("mcMoveNum");
  if (!drag) return;
  // Pointer positions are in stage coordinates, while the drag image is placed in this clip's own.
  const platform::Point local = globalToLocal({stageX, stageY});
  drag->setPosition(local.x, local.y);
}

// The target box is found while the drag image still stands at the drop point. The drag is closed
// before the digit is placed, since placing may go straight on to judging.
void GameClip_MATH206::release() {
  if (!dragging_) return;
  const int slot = hitCheck();
  dropDrag();
  if (slot >= 0) place(slot, selectNumId);
}

// The tile comes back after every drag, so the same digit can be used again, as the two zeros of
// 300 require.
void GameClip_MATH206::dropDrag() {
  if (pressedTile_ >= 0) {
    if (auto tile = part("mcBottomNum" + std::to_string(pressedTile_))) tile->setVisible(true);
  }
  if (auto drag = part("mcMoveNum")) drag->setVisible(false);
  endDrag();
}

// Can be called with no drag running. The remembered stage is dereferenced only if it is still the
// one this clip is on.
void GameClip_MATH206::endDrag() {
  if (dragStage_ && stage() == dragStage_) {
    dragStage_->removeEventListener(platform::events::kPointerMove, moveHandle_);
    dragStage_->removeEventListener(platform::events::kPointerUp, upHandle_);
  }
  moveHandle_.reset();
  upHandle_.reset();
  dragStage_ = nullptr;
  dragging_ = false;
}

// Returns the slot 0 to 2 of the first box that the drag image touches, or -1. Boxes already
// solved (frame 2) and boxes holding a digit are passed over, so a digit never replaces another.
int GameClip_MATH206::hitCheck() const {
  auto drag = part("mcMoveNum");
  if (!drag) return -1;
  for (int i = 0; i < 3; ++i) {
    auto b = box(currBoxIdArr[i]);
    if (!b || b->currentFrame() != 1 || duplicateMcArr[i]) continue;
    if (b->getBounds(this).intersects(drag->getBounds(this))) return i;
  }
  return -1;
}

// Puts a copy of the template into the slot and, if that was the last open one, judges the answer
// at once. There is no separate confirm step.
void GameClip_MATH206::place(int slot, int digit) {
  auto tpl = part(kFixName);
  auto b = box(currBoxIdArr[slot]);
  if (!tpl || !b) return;
  auto clone = std::dynamic_pointer_cast<platform::Clip>(lumora::DuplicateObj::CloneDisplayObject(tpl));
  if (!clone) return;
  clone->gotoAndStop(digit + 1);
  // The copy shares the template's name; press and clearPlaced recognise placed digits by it.
  clone->setName(kFixName);
  clone->setAlpha(1);
  clone->setMouseChildren(false);
  auto depth = getChildByName("mcDepth");
  // Inserting at the index of mcDepth puts the digit just below that clip; without it the digit
  // goes on top.
  addChildAt(clone, depth ? getChildIndex(depth.get()) : numChildren());
  clone->setPosition(b->x() + clone->width() / 2, b->y() + clone->height() / 2);
  duplicateMcArr[slot] = clone;
  if (auto fx = part("mcEffectSound")) fx->gotoAndPlay("touch");
  // Only a digit that leaves the answer incomplete can be picked up again. The last one needs no
  // listener, as judging shuts the board.
  if (!fullCheck()) {
    clone->on(platform::events::kPointerDown, [this](platform::Event& e) { press(e); });
    return;
  }
  judging_ = true;
  if (answerCheck()) {
    goodMotion();
  } else {
    badMotion();
  }
}

// A slot counts as filled if its box was solved earlier or holds a digit now. Question 8 uses
// boxes 10, 14 and 17, of which the last two are known from 740 and 800, so a single drop
// completes it.
bool GameClip_MATH206::fullCheck() const {
  for (int i = 0; i < 3; ++i) {
    auto b = box(currBoxIdArr[i]);
    if (!(b && b->currentFrame() == 2) && !duplicateMcArr[i]) return false;
  }
  return true;
}

// Compares only the digits placed for this question; solved boxes are skipped. For 230, slot 1
// must hold a clip on frame 4, since 4 - 1 is 3.
bool GameClip_MATH206::answerCheck() const {
  const std::string answer = std::to_string(answerArr[questionId]);
  for (int i = 0; i < 3; ++i) {
    auto b = box(currBoxIdArr[i]);
    if (!b || b->currentFrame() != 1 || !duplicateMcArr[i]) continue;
    if (i >= static_cast<int>(answer.size()) || duplicateMcArr[i]->currentFrame() - 1 != answer[i] - '0')
      return false;
  }
  return true;
}

// Starts the reaction to a right answer. The state is set without an event, so the controller
// hears nothing yet; goodComplete carries on when the sound clip reports its end.
void GameClip_MATH206::goodMotion() {
  currState = "GOOD";
  if (auto line = part("mcLine")) line->setVisible(false);
  gotoChar("good");
  for (int i = 0; i < 3; ++i) {
    auto eff = part("mcBoxEff" + std::to_string(i));
    auto b = box(currBoxIdArr[i]);
    if (eff && b) {
      eff->setPosition(b->x() + b->width() / 2, b->y() + b->height() / 2);
      eff->setVisible(true);
      eff->gotoAndPlay("view");
    }
    // A crossing box is collected twice, which does no harm as the list only serves to hide boxes.
    boxControlArr.push_back(currBoxIdArr[i]);
  }
  tiles(false);
  // The listener is attached before the sound starts, so its end cannot be missed.
  listenEffect(true, &GameClip_MATH206::goodComplete);
  if (auto fx = part("mcEffectSound")) fx->gotoAndPlay("good");
}

// The state test drops a completion that arrives while another state, such as a pause, is in
// force.
void GameClip_MATH206::goodComplete() {
  if (currState != "GOOD") return;
  listenEffect(false, nullptr);
  // On a reveal question the boxes are about to be hidden, so the digits need not be written into
  // them.
  if (boxHideCount < static_cast<int>(boxHideIdArr.size()) && questionId == boxHideIdArr[boxHideCount]) {
    revealStep();
  } else {
    fixAnswer();
  }
  clearPlaced();
  hideQuestion();
}

// Opens the pieces up to and including the current question: after question 2 the count is 3, and
// pieces 0, 1 and 2 go to frame 2.
void GameClip_MATH206::revealStep() {
  mcPuzzleNumShowId = questionId + 1;
  for (int i = 0; i < questionLength; ++i) {
    if (auto p = part("mcPuzzleNum" + std::to_string(i))) p->gotoAndStop(i < mcPuzzleNumShowId ? 2 : 1);
  }
  for (int id : boxControlArr) {
    if (auto b = box(id)) b->setVisible(false);
  }
  ++boxHideCount;
}

// Writes the placed digits into the boxes themselves. Frame 2 marks a box as solved, which lets a
// crossing question use its digit after the copies are removed.
void GameClip_MATH206::fixAnswer() {
  for (int i = 0; i < 3; ++i) {
    auto b = box(currBoxIdArr[i]);
    if (!b || !duplicateMcArr[i]) continue;
    b->gotoAndStop(2);
    if (b->numChildren() > 0) {
      if (auto digit = std::dynamic_pointer_cast<platform::Clip>(b->getChildAt(0)))
        digit->gotoAndStop(duplicateMcArr[i]->currentFrame());
    }
  }
}

void GameClip_MATH206::clearPlaced() {
  // Runs from the top down, so that removing a child does not shift the ones still to be visited.
  for (int i = numChildren() - 1; i >= 0; --i) {
    auto child = getChildAt(i);
    if (child->name() == kFixName && child != getChildByName(kFixName)) removeChild(child.get());
  }
  // The template is the first child of that name; every clone sits above it.
  duplicateMcArr = {};
}

// The next question starts only when the panel is out of sight, because questionStart changes its
// frame. After question 9 the game reports "END" instead.
void GameClip_MATH206::hideQuestion() {
  auto q = part("mcQuestion");
  if (!q) return;
  hideTween_ = tw::to(*q, 0.5, {{"y", mcQuestionHideY}}, {.ease = tw::ease::backIn, .onComplete = [this] {
                                                            if (questionId + 1 < questionLength) {
                                                              ++questionId;
                                                              questionStart();
                                                              return;
                                                            }
                                                            if (auto ts = part("mcTimeSound"))
                                                              ts->gotoAndStop("ready");
                                                            signal("END");
                                                          }});
}

// Throws the placed digits off the board and waits for the sound to end. The digits stay in their
// slots until BadComplete clears them.
void GameClip_MATH206::badMotion() {
  currState = "BAD";
  gotoChar("bad");
  duMcTweenArr.clear();
  for (const auto& placed : duplicateMcArr) {
    if (!placed) continue;
    // The curve pulls a digit upwards before it falls: from y 300 it heads towards 50 and ends at
    // 1100.
    const double y = placed->y();
    duMcTweenArr.push_back(tw::to(*placed, 1.0, {{"y", y + 800}, {"rotation", flyAngle()}},
                                  {.ease = tw::ease::quadIn, .curve = {{{"y", y - 250}}}},
                                  habits::moduleScope(*this)));
  }
  tiles(false);
  listenEffect(true, &GameClip_MATH206::badEffectComplete);
  if (auto fx = part("mcEffectSound")) fx->gotoAndPlay("bad");
}

// Only now is "BAD" sent out as an event. The board stays shut, with judging_ still set, until
// BadComplete is called.
void GameClip_MATH206::badEffectComplete() {
  if (currState != "BAD") return;
  listenEffect(false, nullptr);
  duMcTweenArr.clear();
  signal("BAD");
}

// Reopens the same question with its unsolved boxes empty; questionId and the clock are left as
// they are.
void GameClip_MATH206::BadComplete() {
  clearPlaced();
  judging_ = false;
  tiles(true);
  gotoChar(mcCurrLabel);
}

// Keeps at most one listener on the sound clip, as the old one is removed before a new one is
// added. When switching off, fn is not used and may be null.
void GameClip_MATH206::listenEffect(bool on, void (GameClip_MATH206::*fn)()) {
  auto fx = part("mcEffectSound");
  if (fx && effectHandle_) fx->removeEventListener(platform::events::kComplete, effectHandle_);
  effectHandle_.reset();
  if (on && fx)
    effectHandle_ = fx->on(platform::events::kComplete, [this, fn](platform::Event&) { (this->*fn)(); });
}

void GameClip_MATH206::listenTimeBar(bool on) {
  auto* bar = timeBar();
  if (bar && barHandle_) bar->removeEventListener(platform::events::kComplete, barHandle_);
  barHandle_.reset();
  if (on && bar)
    barHandle_ = bar->on(platform::events::kComplete, [this](platform::Event&) { timeBarSignal(); });
}

// The mood is stored as well as shown, so that the character can return to it after its reaction
// to an answer.
void GameClip_MATH206::timeBarSignal() {
  auto* bar = timeBar();
  if (!bar) return;
  if (bar->currState == "HURRY0" || bar->currState == "HURRY1") {
    mcCurrLabel = bar->currState == "HURRY0" ? "hurry0" : "hurry1";
    gotoChar(mcCurrLabel);
    gotoDog(mcCurrLabel);
    if (bar->currState == "HURRY1") {
      if (auto ts = part("mcTimeSound")) ts->gotoAndPlay("hurry");
    }
  } else if (bar->currState == "END") {
    timeOver();
  }
}

// Freezes the board through Pause and opens the time-over popup at the frame of the current
// question. The popup's buttons lead out through overButton.
void GameClip_MATH206::timeOver() {
  Pause();
  listenTimeBar(false);
  // The board is covered now: a digit being dragged is dropped without being placed.
  if (dragging_) dropDrag();
  auto pop = part("popGameOver");
  if (pop) {
    if (auto inner = std::dynamic_pointer_cast<platform::Clip>(pop->getChildByName("mc")))
      inner->gotoAndStop(questionId + 1);
    pop->setVisible(true);
  }
  if (auto bg = part("mcPopBgContainer")) bg->setVisible(true);
  overButtons(true);
  if (auto ts = part("mcTimeSound")) ts->gotoAndStop("ready");
  if (auto fx = part("mcEffectSound")) fx->gotoAndPlay("end");
}

void GameClip_MATH206::overButtons(bool on) {
  auto pop = part("popGameOver");
  habits::listenClick(pop ? pop->getChildByName("btnGameOut") : nullptr, overOutHandle_, on,
                      [this] { overButton("GAME_OUT"); });
  habits::listenClick(pop ? pop->getChildByName("btnGameRe") : nullptr, overReHandle_, on,
                      [this] { overButton("REGAME"); });
}

void GameClip_MATH206::resumeButtonListens(bool on) {
  auto pop = part("popGamePause");
  habits::listenClick(pop ? pop->getChildByName("btnGameResume") : nullptr, resumeHandle_, on,
                      [this] { resumeButton(); });
}

// The popup is closed and its listeners are off before the signal goes out, so a listener that
// restarts the game finds it gone.
void GameClip_MATH206::overButton(const char* state) {
  overButtons(false);
  if (auto pop = part("popGameOver")) pop->setVisible(false);
  if (auto bg = part("mcPopBgContainer")) bg->setVisible(false);
  signal(state);
}

void GameClip_MATH206::buttons(bool on) {
  habits::listenClick(getChildByName("btnGameOut"), outHandle_, on, [this] {
    auto pop = part("popGamePause");
    if (pop && pop->visible()) return;  // covered by the pause popup
    signal("GAME_OUT");
  });
  habits::listenClick(getChildByName("btnGamePause"), pauseHandle_, on, [this] { pauseButton(); });
}

void GameClip_MATH206::pauseButton() {
  auto pop = part("popGamePause");
  auto over = part("popGameOver");
  // A second pause while the popup is open, or one under the time-over popup, is ignored.
  if (!pop || pop->visible() || (over && over->visible())) return;
  if (auto bg = part("mcPopBgContainer")) bg->setVisible(true);
  pop->setVisible(true);
  resumeButtonListens(true);
  // Must be saved before signal overwrites currState. Paused in "GOOD", the state passes through
  // "GAME_PAUSE" and "GAME_RESUME", and Resume puts "GOOD" back.
  prevState = currState;
  signal("GAME_PAUSE");
}

void GameClip_MATH206::resumeButton() {
  auto pop = part("popGamePause");
  if (!pop || !pop->visible()) return;
  resumeButtonListens(false);
  pop->setVisible(false);
  if (auto bg = part("mcPopBgContainer")) bg->setVisible(false);
  signal("GAME_RESUME");
}

// Holds everything that moves the game forward: figures, tweens, sounds and clock. It opens no
// popup, so timeOver can use it too.
void GameClip_MATH206::Pause() {
  paused_ = true;
  for (const char* name : {"mcChar", "mcDog"}) {
    if (auto* set = dynamic_cast<Pausable*>(getChildByName(name).get())) set->Pause();
  }
  for (auto* t : {&showTween_, &hideTween_, &mgTween_}) {
    if (*t) (*t)->pause();
  }
  for (auto& t : duMcTweenArr) {
    if (t) t->pause();
  }
  habits::pauseIfPlaying(part("mcEffectSound").get());
  habits::pauseIfPlaying(part("mcTimeSound").get());
  // When the time is up the bar has already cleared isPlay, so it is not paused again.
  if (auto* bar = timeBar(); bar && bar->isPlay) bar->Pause();
}

void GameClip_MATH206::Resume() {
  auto over = part("popGameOver");
  paused_ = over && over->visible();  // the time-over popup still covers the board
  for (const char* name : {"mcChar", "mcDog"}) {
    if (auto* set = dynamic_cast<Pausable*>(getChildByName(name).get())) set->Resume();
  }
  for (auto* t : {&showTween_, &hideTween_, &mgTween_}) {
    if (*t) (*t)->resume();
  }
  for (auto& t : duMcTweenArr) {
    if (t) t->resume();
  }
  habits::resumeIfPlaying(part("mcEffectSound").get());
  habits::resumeIfPlaying(part("mcTimeSound").get());
  if (auto* bar = timeBar(); bar && bar->isPlay) bar->Resume();
  // Without the old state goodComplete or badEffectComplete would return early, and a game paused
  // during a reaction would never go on.
  currState = prevState;
}

// Ends the round without sending a signal. Init has to run before the board is used again, since
// the buttons lose their listeners here.
void GameClip_MATH206::Stop() {
  // Tweens must be killed, not just paused: the hiding panel would otherwise start the next
  // question when it finishes.
  for (auto* t : {&showTween_, &hideTween_, &mgTween_}) {
    if (*t) (*t)->kill();
    t->reset();
  }
  for (auto& t : duMcTweenArr) {
    if (t) t->kill();
  }
  duMcTweenArr.clear();
  for (const char* name : {"mcEffectSound", "mcTimeSound"}) {
    auto c = part(name);
    if (c && habits::isPlay(c)) c->gotoAndStop("ready");
  }
  if (auto* bar = timeBar(); bar && bar->isPlay) bar->Stop();
  clearPlaced();
  tiles(false);
  if (dragging_) dropDrag();
  endDrag();
  buttons(false);
  resumeButtonListens(false);
  listenEffect(false, nullptr);
  listenTimeBar(false);
  overButtons(false);
}

// A label the clip does not have is ignored and the current pose stays.
void GameClip_MATH206::gotoChar(const std::string& label) {
  if (auto c = part("mcChar"); c && c->hasLabel(label)) c->gotoAndStop(label);
}

void GameClip_MATH206::gotoDog(const std::string& label) {
  if (auto c = part("mcDog"); c && c->hasLabel(label)) c->gotoAndStop(label);
}

}  // namespace moa::activities::crossword
