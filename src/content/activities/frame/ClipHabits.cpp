/*
 * Installs frame scripts on library symbols and switches the playback and pointer input of single
 * objects, with the playing state kept as a dynamic field on the object itself. Scripts write that
 * field as the playhead reaches their frames, and pauseIfPlaying and resumeIfPlaying read it
 * without changing it, which is why a paused clip still counts as playing and can be resumed.
 * CountTick and CompletionWatch tie a frame tick and an event listener to the lifetime of the
 * object that owns them.
 */
#include "content/activities/frame/ClipHabits.h"

#include "platform/input/PointerEvent.h"
#include "platform/loader/ModuleRoot.h"
#include "platform/log/Log.h"

namespace moa::activities {

namespace habits {

namespace {

const char* kTag = "activity";

bool known(platform::Library& lib, const std::string& symbol) {
  if (lib.has(symbol)) return true;
  platform::log::warn(kTag, lib.name(), ": no symbol ", symbol, " for its frame scripts");
  return false;
}

}  // namespace

bool isPlay(const platform::DisplayObject* obj) {
  return obj && obj->fields().get(kIsPlay).boolean();
}

void setPlay(platform::DisplayObject& obj, bool on) {
  obj.fields().set(kIsPlay, on);
}

void sendComplete(platform::EventDispatcher& target) {
  platform::Event e(platform::events::kComplete);
  target.dispatchEvent(e);
}

void stopAt(platform::Library& lib, const std::string& symbol, int frame) {
  if (!known(lib, symbol)) return;
  lib.addSymbolScript(symbol, frame, [](platform::Clip& c) { c.stop(); });
}

void playFlagAt(platform::Library& lib, const std::string& symbol, int frame, bool on) {
  if (!known(lib, symbol)) return;
  lib.addSymbolScript(symbol, frame, [on](platform::Clip& c) { setPlay(c, on); });
}

void completeAt(platform::Library& lib, const std::string& symbol, int frame, bool clearsPlay) {
  if (!known(lib, symbol)) return;
  lib.addSymbolScript(symbol, frame, [clearsPlay](platform::Clip& c) {
    // The stop and the flag come before the event: a listener that restarts the clip during the
    // dispatch would otherwise have its restart undone here.
    c.stop();
    if (clearsPlay) setPlay(c, false);
    sendComplete(c);
  });
}

void loopAt(platform::Library& lib, const std::string& symbol, int frame, int target) {
  if (!known(lib, symbol)) return;
  lib.addSymbolScript(symbol, frame, [target](platform::Clip& c) { c.gotoAndPlay(target); });
}

void loopAt(platform::Library& lib, const std::string& symbol, int frame, const std::string& label) {
  if (!known(lib, symbol)) return;
  lib.addSymbolScript(symbol, frame, [label](platform::Clip& c) { c.gotoAndPlay(label); });
}

void playFlags(platform::Library& lib, const std::string& symbol, bool stopsFirst) {
  if (!known(lib, symbol)) return;
  // With stopsFirst the clip rests on frame 1 with the flag clear; gotoAndPlay(2) then skips this
  // script and reaches the one on frame 2, which sets the flag.
  lib.addSymbolScript(symbol, 1, [stopsFirst](platform::Clip& c) {
    if (stopsFirst) c.stop();
    setPlay(c, false);
  });
  lib.addSymbolScript(symbol, 2, [](platform::Clip& c) { setPlay(c, true); });
}

void tapAsWhole(platform::Library& lib, const std::string& symbol) {
  if (!known(lib, symbol)) return;
  lib.addSymbolScript(symbol, 1, [](platform::Clip& c) { tapAsWhole(&c); });
}

void tapAsWhole(platform::DisplayObject* button) {
  if (auto* box = dynamic_cast<platform::Container*>(button)) box->setMouseChildren(false);
}

void takesInput(platform::DisplayObject* obj, bool on) {
  if (obj) obj->setMouseEnabled(on);
}

void listenClick(const std::shared_ptr<platform::DisplayObject>& button, platform::ListenerHandle& handle,
                 bool on, std::function<void()> fn) {
  // The old listener goes first, so repeated calls with `on` leave one listener and one call of fn
  // per click. This relies on getting the same button that the handle was made for.
  if (button && handle) button->removeEventListener(platform::events::kClick, handle);
  handle.reset();
  if (button && on)
    handle = button->on(platform::events::kClick, [fn = std::move(fn)](platform::Event&) { fn(); });
}

platform::Scope* moduleScope(const platform::DisplayObject& obj) {
  // The walk begins at the object itself, so a module root yields its own scope.
  for (platform::DisplayObject* at = const_cast<platform::DisplayObject*>(&obj); at; at = at->parent()) {
    if (auto* root = dynamic_cast<platform::ModuleRoot*>(at)) return &root->scope();
  }
  return nullptr;
}

void pauseIfPlaying(platform::DisplayObject* obj) {
  auto* clip = dynamic_cast<platform::Clip*>(obj);
  if (clip && isPlay(clip)) clip->stop();
}

void resumeIfPlaying(platform::DisplayObject* obj) {
  auto* clip = dynamic_cast<platform::Clip*>(obj);
  if (clip && isPlay(clip)) clip->play();
}

}  // namespace habits

CountTick::~CountTick() {
  // The module's scope may share the tick, so letting go of tick_ alone could leave it calling fn_
  // after this owner is gone.
  if (tick_) tick_->close();
}

void CountTick::run(const platform::DisplayObject& owner, bool on) {
  if (!on) {
    if (tick_) tick_->stop();
    return;
  }
  if (!tick_) {
    tick_ = std::make_shared<platform::FrameTick>(fn_);
    // The scope is picked at the first start and `owner` is not looked at again. Off any module
    // the tick still runs, and this object alone ends it.
    if (auto* scope = habits::moduleScope(owner)) scope->adopt(tick_);
  }
  tick_->start();
}

void CompletionWatch::watch(const std::shared_ptr<platform::EventDispatcher>& target,
                            std::function<void()> fn, const std::string& type) {
  drop();
  if (!target) return;
  target_ = target;
  type_ = type;
  handle_ = platform::makeListener([fn = std::move(fn)](platform::Event&) { fn(); });
  target->addEventListener(type_, handle_);
}

void CompletionWatch::drop() {
  // The target is held weakly, so a watch does not keep it alive; if it has already gone, there is
  // nothing to remove and just the stored state is cleared.
  if (auto t = target_.lock(); t && handle_) t->removeEventListener(type_, handle_);
  target_.reset();
  handle_.reset();
}

}  // namespace moa::activities
