/*
 * Gives the word-card game's clips their behaviour in two ways: classes that register frame
 * scripts in their constructors, and short scripts added to library symbols by name. Control
 * passes upward: a card animation at its end frame calls NextQuiz, the help overlay's button calls
 * closeHelp, and the popup's buttons either replay the game or send the root to "ready". The clips
 * store no pointer to the game. They climb the display tree for it when they need it, so their
 * handlers depend on how deep each clip is placed.
 */
#include "content/activities/VEMA_05/CardClips.h"

#include <string>

#include "content/activities/VEMA_05/VEMA_05.h"
#include "content/activities/VEMA_05/ani_1.h"
#include "content/lib/DorvanEvent.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"

namespace moa::activities {

using platform::Clip;
using platform::Event;

namespace {

// Null both when the child is absent and when it is not a Clip, so callers test the result before
// using it.
platform::ClipPtr childClip(const platform::Container& box, const std::string& name) {
  return std::dynamic_pointer_cast<Clip>(box.getChildByName(name));
}

// A button clip is the target of its own taps.
platform::DisplayObjectPtr buttonOf(const platform::Container& box, const std::string& name) {
  auto b = box.getChildByName(name);
  if (auto* c = dynamic_cast<platform::Container*>(b.get())) c->setMouseChildren(false);
  return b;
}

}  // namespace

// Climbs parent by parent and gives null if the tree ends early or the object reached is not the
// game. With levels 2, a card animation passes the card that holds it and arrives at the game.
ani_1* gameOf(platform::DisplayObject& obj, int levels) {
  platform::DisplayObject* at = &obj;
  for (int i = 0; i < levels && at; ++i) at = at->parent();
  return dynamic_cast<ani_1*>(at);
}

mc_card01_46::mc_card01_46(const platform::ClipInit& init) : Clip(init) {
  addFrameScript(1, [this] { stop(); });
  // The game starts this clip with gotoAndPlay(2), which steps over the stop on frame 1.
  addFrameScript(2, [this] {
    if (auto particle = childClip(*this, "mcParticle")) particle->gotoAndPlay(2);
  });
  addFrameScript(kEndFrame, [this] {
    // Stops before calling NextQuiz, because that call can turn the answer card holding this clip
    // to another word's frame.
    stop();
    if (ani_1* game = gameOf(*this, 2)) game->NextQuiz();
  });
}

mc_help_18::mc_help_18(const platform::ClipInit& init) : Clip(init) {
  close_ = platform::makeListener([this](Event&) {
    if (ani_1* game = gameOf(*this, 1)) game->closeHelp();
  });
  addFrameScript(1, [this] {
    stop();
    if (auto b = buttonOf(*this, "btnClose")) b->addEventListener(platform::events::kClick, close_);
  });
}

mc_popup_21::mc_popup_21(const platform::ClipInit& init) : Clip(init) {
  click_ = platform::makeListener([this](Event& e) { fnClickPopup(e); });
  addFrameScript(1, [this] { stop(); });
  addFrameScript(kWireFrame, [this] { wire(); });
  addFrameScript(kGuideFrame, [this] {
    if (auto guide = childClip(*this, "mcGuide1")) {
      guide->gotoAndPlay("view");
      guide->setMouseEnabled(false);
      guide->setMouseChildren(false);
    }
  });
  addFrameScript(kLastFrame, [this] { stop(); });
}

// Runs each time the popup plays through frame 11, with the one handle made in the constructor.
// After an exit it also puts back the btnOut listener that fnClickPopup takes off.
void mc_popup_21::wire() {
  for (const char* name : {"btnOut", "btnReplay"}) {
    if (auto b = buttonOf(*this, name)) b->addEventListener(platform::events::kClick, click_);
  }
}

void mc_popup_21::fnClickPopup(Event& e) {
  auto* target = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
  ani_1* game = gameOf(*this, 1);
  if (!target || !game) return;
  // Keeps the popup alive until the handler ends, since moving the root or the game to another
  // frame can take clips off the display.
  auto keep = shared_from_this();
  if (target->name() == "btnOut") {
    if (auto m = std::dynamic_pointer_cast<Clip>(game->getChildByName("mcBgm"))) m->gotoAndStop("hide");
    // One exit per showing: a second tap on btnOut finds no listener until wire runs again.
    target->removeEventListener(platform::events::kClick, click_);
    auto* root = dynamic_cast<VEMA_05*>(game->parent());
    // A stage message for an outer host; nothing here hears it.
    if (root) {
      if (platform::Stage* s = root->mainStage()) {
        const platform::Value value(std::static_pointer_cast<platform::DisplayObject>(root->shared_from_this()));
        content::DorvanEvent end(content::DorvanEvent::CONTENTS_END, value);
        s->dispatchEvent(end);
      }
    }
    gotoAndStop("hide");
    if (root) root->gotoAndStop("ready");
  } else if (target->name() == "btnReplay") {
    gotoAndStop("hide");
    // Replay enters at "view", ahead of the set-up frame, so cards and tiles are reset before the
    // intro and the first word.
    game->gotoAndPlay("view");
  }
}

void attachWordCardClasses(platform::Library& library) {
  using platform::Library;
  // A symbol the library lacks costs a warning and nothing more; the remaining symbols still get
  // their classes.
  auto attach = [&library](const std::string& symbol, Library::ClipFactory factory) {
    if (library.has(symbol)) {
      library.attachClass(symbol, std::move(factory));
    } else {
      platform::log::warn("wordcards", "VEMA_05: the library has no ", symbol);
    }
  };
  // Frame scripts of a drawn clip; `last` stands for the symbol's last frame.
  auto script = [&library](const std::string& symbol, int frame, Library::SymbolScript fn) {
    // Unlike attach, a missing symbol is passed over silently. A frame of 0 is resolved for each
    // symbol separately: in a 40-frame symbol the script lands on frame 40.
    const platform::Symbol* sym = library.data().find(symbol);
    if (!sym) return;
    library.addSymbolScript(symbol, frame > 0 ? frame : sym->timeline.frames, std::move(fn));
  };
  const int last = 0;
  auto stop = [](Clip& c) { c.stop(); };
  // Going back to frame 1 leaves the clip ready to be played again from frame 2.
  auto rest = [](Clip& c) { c.gotoAndStop(1); };
  attach("ani_1", [](const platform::ClipInit& init) { return std::make_shared<ani_1>(init); });
  attach("mc_help_18", [](const platform::ClipInit& init) { return std::make_shared<mc_help_18>(init); });
  attach("mc_popup_21", [](const platform::ClipInit& init) { return std::make_shared<mc_popup_21>(init); });
  // All eight answer animations share one class: n = 1 gives "mc_card01_46", n = 8 gives
  // "mc_card08_46".
  for (int n = 1; n <= ani_1::kWords; ++n) {
    attach(ani_1::name("mc_card", n) + "_46",
           [](const platform::ClipInit& init) { return std::make_shared<mc_card01_46>(init); });
    // The question card's animations end without calling up a word: only the answer card's does.
    script(ani_1::name("mc_cardq", n), 1, stop);
    // The question animation stays on its last frame, while result cards and the fail animation
    // return to frame 1 when done.
    script(ani_1::name("mc_cardq", n), last, stop);
    script(ani_1::name("mc_result", n), 1, stop);
    script(ani_1::name("mc_result", n), last, rest);
  }
  for (const char* card : {"mc_wordcard_q", "mc_wordcard_a"}) script(card, 1, stop);
  script("mc_fail", 1, stop);
  script("mc_fail", last, rest);
  // The music loops through "view"; "hide" is silent even when played on.
  if (const platform::Symbol* bgm = library.data().find("mc_bgm")) {
    // The loop is made on the frame before "hide": with "hide" at frame 100, frame 99 jumps back
    // to "view". A missing label gives 0 and a label on frame 1 has no frame before it, so neither
    // gets scripts.
    auto it = bgm->timeline.labelFrames.find("hide");
    int hide = it == bgm->timeline.labelFrames.end() ? 0 : it->second;
    if (hide > 1) {
      script("mc_bgm", hide - 1, [](Clip& c) { c.gotoAndPlay("view"); });
      script("mc_bgm", hide, stop);
      // Needed only when frames follow "hide": playing on from there runs to the last frame and
      // returns. If "hide" is itself the last frame, the stop above is enough.
      if (bgm->timeline.frames > hide) script("mc_bgm", last, [](Clip& c) { c.gotoAndStop("hide"); });
    }
  }
  script("mc_guide1", 1, stop);
  // Closes the guide's loop, which the popup enters with gotoAndPlay("view"); the stop on frame 1
  // holds it until then.
  script("mc_guide1", last, [](Clip& c) { c.gotoAndPlay("view"); });
}

}  // namespace moa::activities
