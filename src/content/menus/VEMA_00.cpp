/*
 * Runs a menu root that waits for the display stage before it listens to host commands. The start
 * command turns the buttons on and shows the intro or the idle frame; a button numbered 1 to 5
 * then plays its transition, and the end of that asks the hub to load the item. Home and the exit
 * command leave this path and park the root on "ready". Each button has its own click listener,
 * kept with the button so that hearButtons() can remove it.
 */
#include "content/menus/VEMA_00.h"

#include "content/lib/DorvanEvent.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvent.h"
#include "platform/log/Log.h"

namespace moa::menus {

using platform::Event;

namespace {
const char* kTag = "menu";
}

VEMA_00::VEMA_00(const platform::ClipInit& init, const platform::ModuleContext& context)
    : ContentRoot(init, context) {
  stop();
  for (int i = 1; i <= kButtons; ++i) {
    auto button = getChildByName("mcPos" + std::to_string(i));
    if (!button) {
      platform::log::warn(kTag, "VEMA_00: the root has no mcPos", i);
      continue;
    }
    // A tap counts when it lands on the button itself: its drawn parts are not targets.
    if (auto* box = dynamic_cast<platform::Container*>(button.get())) box->setMouseChildren(false);
  }
  if (auto* home = dynamic_cast<platform::Container*>(getChildByName("mcHome").get()))
    home->setMouseChildren(false);
  addFrameScript(kIntroEnd, [this] { stop(); });
  for (int i = 1; i <= 5; ++i) addFrameScript(kTransitionEnds[i - 1], [this, i] { transitionEnd(i); });
  on(platform::events::kAddedToStage, [this](Event&) { onAddedToStage(); });
}

VEMA_00::~VEMA_00() = default;

void VEMA_00::onAddedToStage() {
  // The root can be added to a parent more than once. stageTick_ stays set after it is closed, so
  // the wait and the host listeners are set up a single time.
  if (stageTick_ || exitHandle_) return;
  // Checked once a frame until the root has the display stage.
  stageTick_ = scope().onFrame([this] {
    if (!stage()) return;
    // Closing the tick before listening stops later frames from registering the host commands
    // again.
    stageTick_->close();
    listenHostCommands();
  });
}

void VEMA_00::listenHostCommands() {
  startHandle_ = on(content::DorvanEvent::CONTENTS_START, [this](Event&) { contentsStart(); });
  exitHandle_ = on(content::DorvanEvent::EXIT_CONTENTS, [this](Event&) { exitContents(); });
}

void VEMA_00::contentsStart() {
  // The start command is heard once. The check also allows a direct call when no listener is
  // registered.
  if (startHandle_) {
    removeEventListener(content::DorvanEvent::CONTENTS_START, startHandle_);
    startHandle_.reset();
  }
  hearButtons(true);
  auto* host = hub();
  if (host && host->firstStart()) {
    gotoAndPlay("view");
  } else {
    gotoAndStop("naration");
  }
}

void VEMA_00::hearButtons(bool on) {
  // Old listeners go first in both cases, so turning the buttons on twice does not make one tap
  // count double.
  for (auto& [button, handle] : buttonHandles_) button->removeEventListener(platform::events::kClick, handle);
  buttonHandles_.clear();
  if (!on) return;
  auto add = [this](const std::string& name, std::function<void(Event&)> fn) {
    auto button = getChildByName(name);
    if (!button) return;
    auto handle = platform::makeListener(std::move(fn));
    button->addEventListener(platform::events::kClick, handle);
    buttonHandles_.emplace_back(button, handle);
  };
  add("mcHome", [this](Event&) { onHome(); });
  for (int i = 1; i <= kButtons; ++i) {
    add("mcPos" + std::to_string(i), [this, i](Event& e) { onButton(e, i); });
  }
}

void VEMA_00::onButton(Event& e, int number) {
  // Only the button itself counts, not a tap that reached it from something placed inside it.
  if (e.target() != e.currentTarget()) return;
  // Buttons above 5 have no transition; a tap on one is ignored and leaves all the listeners in
  // place.
  if (number > 5) return;
  // With the listeners gone, a second tap cannot restart or switch the transition.
  hearButtons(false);
  gotoAndPlay("contents" + std::to_string(number));
}

void VEMA_00::onHome() {
  stop();
  for (auto it = buttonHandles_.begin(); it != buttonHandles_.end(); ++it) {
    if (it->first->name() != "mcHome") continue;
    it->first->removeEventListener(platform::events::kClick, it->second);
    buttonHandles_.erase(it);
    // The erase invalidates `it`, so the loop must end here. Removing this listener keeps another
    // tap on mcHome from sending the close again.
    break;
  }
  sendClose();
  gotoAndStop("ready");
}

void VEMA_00::transitionEnd(int item) {
  stop();
  if (auto* host = hub()) {
    host->loadContents(std::to_string(item));
  } else {
    platform::log::debug(kTag, "VEMA_00: item ", item, " chosen outside a hub");
  }
  gotoAndStop("ready");
}

void VEMA_00::exitContents() {
  stop();
  if (platform::Stage* s = mainStage()) {
    // The end event carries the root itself as its value. Without a main stage no event is sent,
    // but the root still goes to "ready".
    const platform::Value root(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
    content::DorvanEvent end(content::DorvanEvent::CONTENTS_END, root);
    s->dispatchEvent(end);
  }
  gotoAndStop("ready");
}

}  // namespace moa::menus
