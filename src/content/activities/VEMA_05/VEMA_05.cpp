/*
 * Connects the word-card game to its host: it waits for a stage, listens on itself for host
 * events, and turns them into play, pause and exit on the game timeline. Being added to the stage
 * starts a frame tick, the tick wires the start and exit events once, and contentsStart wires the
 * rest and plays the game. Leaving goes through returnToMenu, whether the exit event or the game
 * asks for it. The game is looked up by name at each use, and a missing one is tolerated.
 */
#include "content/activities/VEMA_05/VEMA_05.h"

#include "content/activities/VEMA_05/ani_1.h"
#include "content/hubs/HubTable.h"
#include "content/lib/DorvanEvent.h"
#include "platform/display/Stage.h"
#include "platform/log/Log.h"

namespace moa::activities {

using platform::Event;

namespace {
const char* kTag = "wordcards";
const char* kIsPlayed = "isPlayed";
}  // namespace

VEMA_05::VEMA_05(const platform::ClipInit& init, const platform::ModuleContext& context)
    : ContentRoot(init, context) {
  stop();
  if (!game()) platform::log::warn(kTag, "VEMA_05: the root has no game timeline mcAnimation");
  on(platform::events::kAddedToStage, [this](Event&) { fnAddToStage(); });
}

VEMA_05::~VEMA_05() = default;

std::shared_ptr<ani_1> VEMA_05::game() const {
  return std::dynamic_pointer_cast<ani_1>(getChildByName("mcAnimation"));
}

void VEMA_05::fnAddToStage() {
  // stageTick_ stays set after the tick is closed, so being added to a stage again does not repeat
  // the wiring.
  if (stageTick_) return;
  stageTick_ = scope().onFrame([this] { fnFindChilds(); });
}

void VEMA_05::fnFindChilds() {
  // Without a stage the tick is left open and the next frame tries again.
  if (!stage()) return;
  stageTick_->close();
  startHandle_ = on(content::DorvanEvent::CONTENTS_START, [this](Event&) { contentsStart(); });
  exitHandle_ = on(content::DorvanEvent::EXIT_CONTENTS, [this](Event&) { fnExitContents(); });
  // A stage message for an outer host; nothing here hears it.
  const platform::Value value(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
  // Start and exit are already being heard when this goes out, so a host may answer it at once
  // with a start.
  content::DorvanEvent ready(content::DorvanEvent::CONTENTS_READY, value);
  stage()->dispatchEvent(ready);
}

void VEMA_05::contentsStart() {
  // A start is taken once. The handle may also be null, when this method is called directly before
  // the event was wired.
  if (startHandle_) {
    removeEventListener(content::DorvanEvent::CONTENTS_START, startHandle_);
    startHandle_.reset();
  }
  activeHandle_ = on(content::DorvanEvent::ACTIVE_APPLICATION, [this](Event&) { fnActivity(); });
  deactiveHandle_ = on(content::DorvanEvent::DEACTIVE_APPLICATION, [this](Event&) { fnDeActivity(); });
  removeHandle_ = on(content::DorvanEvent::REMOVE_EVENTLISTENER, [this](Event&) { fnRemoveEventListener(); });
  auto g = game();
  if (!g) return;
  g->setMain(main());
  g->gotoAndPlay("view");
}

void VEMA_05::returnToMenu() {
  if (auto* host = hub()) {
    host->loadContents(hubs::kKoreanMenuKey);
  } else {
    platform::log::debug(kTag, "VEMA_05: left outside a hub");
  }
}

// Walks the descendants only; `clip` itself is left to the caller. With one child playing and
// another at rest, pausing marks and stops the first, and resuming plays the first and leaves the
// second. A second pause keeps the marks, because a marked clip counts even though it has stopped.
void VEMA_05::mcAniControl(platform::Clip& clip, bool resume) {
  for (const auto& child : clip.children()) {
    auto* c = dynamic_cast<platform::Clip*>(child.get());
    if (!c) continue;
    if (c->isPlaying() || c->fields().has(kIsPlayed)) {
      if (resume) {
        c->fields().erase(kIsPlayed);
        c->play();
      } else {
        c->fields().set(kIsPlayed, true);
        c->stop();
      }
    }
    mcAniControl(*c, resume);
  }
}

void VEMA_05::fnExitContents() {
  // The hub may let go of this module during returnToMenu, and gotoAndStop still runs after it.
  auto keep = shared_from_this();
  if (auto g = game()) {
    if (auto m = std::dynamic_pointer_cast<platform::Clip>(g->getChildByName("mcBgm"));
        m && m->latestLabel() == "view") {
      // Parked before the walk, so the walk finds the music already stopped.
      m->gotoAndStop("hide");
    }
    mcAniControl(*g, false);
    g->gotoAndStop("ready");
  }
  returnToMenu();
  gotoAndStop("view");
}

void VEMA_05::pauseOrResume(bool resume) {
  auto g = game();
  if (!g || latestLabel() != "view") return;
  auto help = g->getChildByName("mcHelp");
  if (!help || !help->visible()) {
    // isPlay means the game's own timeline is running, as in the intro and the ending, so that
    // alone is stopped or played. During the words and at the popup the timeline rests, and the
    // walk handles the clips inside it. With help open neither is touched, since openHelp has
    // already stopped the timeline.
    if (g->isPlay) {
      resume ? g->play() : g->stop();
    } else {
      mcAniControl(*g, resume);
    }
  }
  // The music is a child of the game, so when isPlay is set and no walk is made it has to be
  // handled here.
  if (auto m = std::dynamic_pointer_cast<platform::Clip>(g->getChildByName("mcBgm"));
      m && m->latestLabel() == "view") {
    resume ? m->play() : m->stop();
  }
}

void VEMA_05::fnActivity() {
  pauseOrResume(true);
}

void VEMA_05::fnDeActivity() {
  pauseOrResume(false);
}

void VEMA_05::fnRemoveEventListener() {
  auto drop = [this](const char* type, platform::ListenerHandle& h) {
    // Handles may be null here: the start handle is dropped by contentsStart, and the others exist
    // only once they are wired.
    if (h) removeEventListener(type, h);
    h.reset();
  };
  drop(content::DorvanEvent::CONTENTS_START, startHandle_);
  drop(content::DorvanEvent::ACTIVE_APPLICATION, activeHandle_);
  drop(content::DorvanEvent::DEACTIVE_APPLICATION, deactiveHandle_);
  drop(content::DorvanEvent::EXIT_CONTENTS, exitHandle_);
  drop(content::DorvanEvent::REMOVE_EVENTLISTENER, removeHandle_);
}

void VEMA_05::onUnload() {
  // Ends a drag in progress and takes the release listener off the stage, which can outlive this
  // module.
  if (auto g = game()) g->release();
}

}  // namespace moa::activities
