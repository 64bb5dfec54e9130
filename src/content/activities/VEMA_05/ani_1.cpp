/*
 * Runs the word-card game from frame scripts and pointer handlers. The timeline plays set-up and
 * intro, then stops at the game frame, where startGame asks the first word. A press picks up a
 * tile, and its release over the question card either clears it or sends it home. Clearing plays
 * the answer card's animation, whose end calls NextQuiz for another word or the ending. clearCount
 * indexes quizList and is the only record of progress, while isPlay tells whether the timeline
 * itself is running, which the help overlay and the root's pause rely on.
 */
#include "content/activities/VEMA_05/ani_1.h"

#include <algorithm>
#include <cctype>

#include "content/activities/VEMA_05/VEMA_05.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"

namespace moa::activities {

using platform::Event;

namespace {
const char* kTag = "wordcards";
const char* kDefaultX = "defaultX";
const char* kDefaultY = "defaultY";

void show(const platform::DisplayObjectPtr& obj, bool on) {
  if (obj) obj->setVisible(on);
}
}  // namespace

ani_1::ani_1(const platform::ClipInit& init) : Clip(init) {
  // Each handle is made once and kept, because the same handle is needed later to remove the
  // listener.
  click_ = platform::makeListener([this](Event& e) { fnClick(e); });
  press_ = platform::makeListener([this](Event& e) { fnMouseDown(e); });
  tap_ = platform::makeListener([this](Event& e) { fnClickItem(e); });
  stageUp_ = platform::makeListener([this](Event&) { fnMouseUp(); });
  addFrameScript(1, [this] { stop(); });
  addFrameScript(kSetUpFrame, [this] { setUp(); });
  addFrameScript(kMusicFrame, [this] {
    // From here the timeline runs by itself until startGame clears the flag, so help and pause
    // must stop and play it.
    isPlay = true;
    if (auto m = music()) m->gotoAndPlay("view");
  });
  addFrameScript(kGameFrame, [this] { startGame(); });
  addFrameScript(kPopupFrame, [this] {
    stop();
    isPlay = false;
    if (auto popup = clip("mcPopup")) popup->gotoAndPlay("view");
  });
}

ani_1::~ani_1() {
  release();
}

// Pads to two digits to match the instance names: 5 after "mcCard" gives "mcCard05".
std::string ani_1::name(const char* prefix, int n) {
  std::string s = prefix;
  if (n < 10) s += '0';
  return s + std::to_string(n);
}

int ani_1::numberOf(const std::string& name) {
  size_t i = name.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
  // No digits, or more than two, give 0; the limit also keeps stoi within range. "mcText09" passes
  // this test but yields 0 below, since 9 is above kWords.
  if (i == name.size() || name.size() - i > 2) return 0;
  int n = std::stoi(name.substr(i));
  return n >= 1 && n <= kWords ? n : 0;
}

platform::ClipPtr ani_1::clip(const std::string& name) const {
  return std::dynamic_pointer_cast<platform::Clip>(getChildByName(name));
}

int ani_1::currentWord() const {
  // Covers both ends of a game: quizList is empty before the first startGame, and clearCount
  // equals its size after the last word.
  if (clearCount < 0 || clearCount >= static_cast<int>(quizList.size())) return 0;
  return quizList[clearCount];
}

// Runs at the first start and at every replay, so it has to bring back whatever the previous game
// left hidden or open.
void ani_1::setUp() {
  for (const char* button : {"btnOut", "btnHelp"}) {
    if (auto b = getChildByName(button)) {
      if (auto* box = dynamic_cast<platform::Container*>(b.get())) box->setMouseChildren(false);
      b->addEventListener(platform::events::kClick, click_);
    }
  }
  outHeard_ = getChildByName("btnOut");
  show(getChildByName("mcHelp"), false);
  if (auto popup = clip("mcPopup")) popup->gotoAndStop("hide");
  if (auto m = music()) m->gotoAndStop("hide");
  resetGame();
}

void ani_1::resetGame() {
  for (int n = 1; n <= kWords; ++n) {
    show(getChildByName(name("mcCard", n)), true);
    show(getChildByName(name("mcCardResult", n)), false);
    if (auto tile = getChildByName(name("mcText", n))) TextReset(*tile);
  }
}

void ani_1::TextReset(platform::DisplayObject& tile) {
  // A cleared tile was hidden where it was dropped, so only hidden tiles need moving; a refused
  // one went home at once. On the first pass no tile has a stored home, and sendHome then does
  // nothing.
  if (!tile.visible()) sendHome(tile);
  tile.setVisible(true);
}

void ani_1::sendHome(platform::DisplayObject& tile) {
  const auto& f = tile.fields();
  if (f.has(kDefaultX) && f.has(kDefaultY))
    tile.setPosition(f.get(kDefaultX).number(), f.get(kDefaultY).number());
}

// The timeline rests on this frame for all eight words. The count and the list are set before
// askWord, so that a drop is judged against the new game.
void ani_1::startGame() {
  stop();
  isPlay = false;
  clearCount = 0;
  held_.reset();
  quizList.assign(kQuizOrder.begin(), kQuizOrder.end());
  show(getChildByName("mcWordCard02"), false);
  // The drop-area mark waits with the first word too (a replay begins with it hidden by the last clear).
  show(getChildByName("mcArea"), true);
  askWord(quizList[0]);
  for (int n = 1; n <= kWords; ++n) {
    if (auto tile = getChildByName(name("mcText", n))) fnItemInit(*tile);
  }
}

void ani_1::fnItemInit(platform::DisplayObject& tile) {
  if (auto* box = dynamic_cast<platform::Container*>(&tile)) box->setMouseChildren(false);
  tile.addEventListener(platform::events::kPointerDown, press_);
  // The tile's present place becomes its home, so it must already stand in its slot. On a replay
  // resetGame has put cleared tiles back by now.
  tile.fields().set(kDefaultX, tile.x());
  tile.fields().set(kDefaultY, tile.y());
}

// The word number is also the frame number on both cards. The answer card is turned in advance but
// kept hidden, as it would give the word away.
void ani_1::askWord(int word) {
  for (const char* card : {"mcWordCard01", "mcWordCard02"}) {
    if (auto c = clip(card)) c->gotoAndStop(word);
  }
  show(getChildByName("mcWordCard02"), false);
  if (auto q = clip("mcWordCard01")) {
    if (auto item = std::dynamic_pointer_cast<platform::Clip>(q->getChildByName("Item")))
      item->gotoAndPlay(2);
  }
  listenQuestion(true);
}

void ani_1::listenQuestion(bool on) {
  // The previous listener is always removed first, so the card is never hooked twice. The weak
  // pointer remembers which object was hooked, even if the name later finds another.
  if (auto old = questionHeard_.lock()) old->removeEventListener(platform::events::kClick, tap_);
  questionHeard_.reset();
  if (!on) return;
  if (auto q = getChildByName("mcWordCard01")) {
    if (auto* box = dynamic_cast<platform::Container*>(q.get())) box->setMouseChildren(false);
    q->addEventListener(platform::events::kClick, tap_);
    questionHeard_ = q;
  }
}

void ani_1::fnClick(Event& e) {
  auto* target = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
  if (!target) return;
  if (target->name() == "btnOut") {
    leave();
  } else if (target->name() == "btnHelp") {
    openHelp();
  }
}

void ani_1::openHelp() {
  // isPlay is left as it was, so closeHelp knows whether to play on. Opened in the intro, the
  // timeline stops and later continues; opened during a word, it was at rest and stays so.
  if (isPlay) stop();
  if (auto m = music()) m->stop();
  show(getChildByName("mcHelp"), true);
}

void ani_1::closeHelp() {
  if (isPlay) play();
  if (auto m = music()) m->play();
  show(getChildByName("mcHelp"), false);
}

void ani_1::leave() {
  if (auto m = music()) m->gotoAndStop("hide");
  // A second tap on the button cannot ask for the menu again; setUp wires it anew.
  if (auto out = outHeard_.lock()) out->removeEventListener(platform::events::kClick, click_);
  // The hub takes the module off its display now and unloads it at the end of the turn; the steps below
  // still run on it.
  auto keep = shared_from_this();
  auto* root = dynamic_cast<VEMA_05*>(parent());
  if (root) root->returnToMenu();
  // The walk stops the clips inside the game, and the next line stops the game itself.
  VEMA_05::mcAniControl(*this, false);
  gotoAndStop(1);
  if (root) root->gotoAndStop("view");
}

void ani_1::fnMouseDown(Event& e) {
  // Only one tile is held at a time: a press that arrives while one is held carries on with that
  // tile.
  if (!held_) {
    auto* tile = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
    if (!tile) return;
    held_ = std::static_pointer_cast<platform::DisplayObject>(tile->shared_from_this());
  }
  held_->startDrag(false);
  listenStage(true);
}

// The release is heard on the stage because the pointer need not be over the tile when it is
// lifted. Any earlier hook is removed first, so one drag has one listener.
void ani_1::listenStage(bool on) {
  if (auto old = stageHeard_.lock()) old->removeEventListener(platform::events::kPointerUp, stageUp_);
  stageHeard_.reset();
  if (!on) return;
  if (platform::Stage* s = stage()) {
    s->addEventListener(platform::events::kPointerUp, stageUp_);
    stageHeard_ = s->shared_from_this();
  }
}

void ani_1::fnMouseUp() {
  // Any release ends the drag, wherever it happens, and so does a cancelled pointer.
  listenStage(false);
  // The held tile is moved to a local before it is judged, so the next press starts with nothing
  // held.
  auto tile = std::move(held_);
  held_.reset();
  if (!tile) return;
  tile->stopDrag();
  int n = numberOf(tile->name());
  int word = currentWord();
  auto question = getChildByName("mcWordCard01");
  bool onCard = question && tile->hitTestObject(*question);
  // Any tile of the word's group is accepted, not just the one with its number. For word 4, tile 2
  // passes because neither is above 4, and tile 5 is refused. Each group has four words and four
  // tiles, so a group's tiles last as long as its words.
  if (onCard && word != 0 && n != 0 && sameGroup(word, n)) {
    show(getChildByName(name("mcCard", n)), false);
    clearItem(*tile);
    return;
  }
  platform::log::debug(kTag, "tile ", n, onCard ? " refused for word " : " dropped off the card",
                       onCard ? word : 0);
  if (auto fail = clip("mcFail")) fail->gotoAndPlay(2);
  sendHome(*tile);
}

void ani_1::clearItem(platform::DisplayObject& tile) {
  // Read before clearCount moves on, since currentWord depends on it. The result card goes by the
  // word and the board card by the tile: tile 2 on word 4 hides mcCard02 and shows mcCardResult04.
  int word = currentWord();
  if (auto a = clip("mcWordCard02")) {
    a->setVisible(true);
    a->gotoAndStop(word);
    if (auto item = std::dynamic_pointer_cast<platform::Clip>(a->getChildByName("Item")))
      item->gotoAndPlay(2);
  }
  if (auto result = getChildByName(name("mcCardResult", word))) {
    const auto& f = tile.fields();
    // The tile is lying where it was dropped, so the result card takes the tile's stored home
    // instead.
    result->setPosition(f.has(kDefaultX) ? f.get(kDefaultX).number() : tile.x(),
                        f.has(kDefaultY) ? f.get(kDefaultY).number() : tile.y());
    result->setVisible(true);
    if (auto* box = dynamic_cast<platform::Container*>(result.get())) box->setMouseChildren(false);
    result->addEventListener(platform::events::kClick, tap_);
  }
  tile.setVisible(false);
  show(getChildByName("mcArea"), false);
  // Must be done before the answer animation ends, because NextQuiz uses the count as the index of
  // the next word.
  ++clearCount;
  tile.removeEventListener(platform::events::kPointerDown, press_);
  // The question card ignores taps while the answer is shown; askWord turns them on again.
  listenQuestion(false);
}

void ani_1::NextQuiz() {
  // After the first clear the count is 1 and word 5 is asked. After the eighth it is 8, so the
  // timeline plays on through the ending to the popup frame.
  if (clearCount < static_cast<int>(quizList.size()) && clearCount < kWords) {
    show(getChildByName("mcArea"), true);
    askWord(quizList[clearCount]);
    return;
  }
  isPlay = true;
  play();
}

void ani_1::fnClickItem(Event& e) {
  auto* target = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
  if (!target) return;
  // The question card's animation is its child Item, while a result card is itself the animation.
  if (target->name() == "mcWordCard01") {
    auto* card = dynamic_cast<platform::Clip*>(target);
    if (!card) return;
    if (auto item = std::dynamic_pointer_cast<platform::Clip>(card->getChildByName("Item")))
      item->gotoAndPlay(2);
  } else if (auto* result = dynamic_cast<platform::Clip*>(target)) {
    result->gotoAndPlay(2);
  }
}

// Reached from the root's unload and again from the destructor; a second call finds nothing hooked
// or held.
void ani_1::release() {
  listenStage(false);
  if (held_) held_->stopDrag();
  held_.reset();
}

}  // namespace moa::activities
