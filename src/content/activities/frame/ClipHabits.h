// The habits of the activities' editor-drawn clips: the `isPlay` flag, completion at the last scripted
// frame, Pause and Resume, and the one-shot completion listening their owners use.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/clip/Clip.h"
#include "platform/clip/Library.h"
#include "platform/event/EventDispatcher.h"
#include "platform/time/Scope.h"
#include "platform/time/Timer.h"

namespace moa::activities {

namespace habits {

inline constexpr const char* kIsPlay = "isPlay";

// The clip's public `isPlay`; an object without the field (or null) counts as not playing.
bool isPlay(const platform::DisplayObject* obj);
inline bool isPlay(const std::shared_ptr<platform::DisplayObject>& obj) {
  return isPlay(obj.get());
}
void setPlay(platform::DisplayObject& obj, bool on);

// Sends a plain (non-bubbling) "complete" on the object.
void sendComplete(platform::EventDispatcher& target);

// Symbol scripts every instance of `symbol` carries (a symbol the library lacks is skipped, logged).
void stopAt(platform::Library& lib, const std::string& symbol, int frame);
void playFlagAt(platform::Library& lib, const std::string& symbol, int frame, bool on);
// Stops there, clears `isPlay` when `clearsPlay`, and sends "complete".
void completeAt(platform::Library& lib, const std::string& symbol, int frame, bool clearsPlay = true);
// Plays on from `target` (a frame) when the playhead reaches `frame`.
void loopAt(platform::Library& lib, const std::string& symbol, int frame, int target);
void loopAt(platform::Library& lib, const std::string& symbol, int frame, const std::string& label);
// The usual animated clip: frame 1 clears `isPlay` (and stops when `stopsFirst`), frame 2 sets it.
void playFlags(platform::Library& lib, const std::string& symbol, bool stopsFirst);

// A button tapped as a whole: the tap's target is the button, never its parts. The library form does so
// for every instance of the symbol from its first frame; the instance form at once (null is left alone).
void tapAsWhole(platform::Library& lib, const std::string& symbol);
void tapAsWhole(platform::DisplayObject* button);
inline void tapAsWhole(const std::shared_ptr<platform::DisplayObject>& button) {
  tapAsWhole(button.get());
}
// Whether an object takes the pointer (a button tapped as a whole: whether it can be tapped at all).
void takesInput(platform::DisplayObject* obj, bool on);

// Removes the click listener kept in `handle` from `button` and, when `on`, keeps a new one there that
// calls `fn`. A null button only forgets the handle.
void listenClick(const std::shared_ptr<platform::DisplayObject>& button, platform::ListenerHandle& handle,
                 bool on, std::function<void()> fn);

// The scope of the module that holds `obj` (its nearest module root), or null off any module.
platform::Scope* moduleScope(const platform::DisplayObject& obj);

// Stops or plays on a clip while its `isPlay` is set; anything else is left alone.
void pauseIfPlaying(platform::DisplayObject* obj);
void resumeIfPlaying(platform::DisplayObject* obj);

}  // namespace habits

// Clips that hold a count or an inner animation: Pause halts without losing the place, Resume goes on.
class Pausable {
 public:
  virtual ~Pausable() = default;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

// The per-frame tick of a countdown clip, calling `fn` once a rendered frame. It is made on its first
// start and then owned too by the scope of the module holding the clip, so that unloading the module
// ends the count; it closes with its owner.
class CountTick {
 public:
  explicit CountTick(std::function<void()> fn) : fn_(std::move(fn)) {}
  ~CountTick();
  CountTick(const CountTick&) = delete;
  CountTick& operator=(const CountTick&) = delete;

  // On: ticking (made the first time, for the module holding `owner`); off: stopped. A second start adds
  // nothing.
  void run(const platform::DisplayObject& owner, bool on);
  bool running() const { return tick_ && tick_->running(); }

 private:
  std::function<void()> fn_;
  std::shared_ptr<platform::FrameTick> tick_;
};

// A listener for one target's "complete", added just before the target plays and removed in the handler
// (or when the owner lets go). Watching a new target drops the old one.
class CompletionWatch {
 public:
  CompletionWatch() = default;
  ~CompletionWatch() { drop(); }
  CompletionWatch(const CompletionWatch&) = delete;
  CompletionWatch& operator=(const CompletionWatch&) = delete;

  void watch(const std::shared_ptr<platform::EventDispatcher>& target, std::function<void()> fn,
             const std::string& type = "complete");
  void drop();
  bool watching() const { return handle_ != nullptr && !target_.expired(); }
  bool watches(const platform::EventDispatcher* target) const {
    return watching() && target_.lock().get() == target;
  }

 private:
  std::weak_ptr<platform::EventDispatcher> target_;
  std::string type_;
  platform::ListenerHandle handle_;
};

}  // namespace moa::activities
