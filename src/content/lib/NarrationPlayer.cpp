/*
 * Plays one narration at a time, with a queue behind it, beside overlapping effects and one
 * background loop. A narration goes from request through fetch to started, and its sound-complete
 * event leads to ended, which requests the next queued name or sends "complete". Because fetch may
 * answer later, each of the three groups has a request counter, and a callback whose id no longer
 * matches does nothing. The shared alive_ flag likewise stops callbacks that outlive the player.
 */
#include "content/lib/NarrationPlayer.h"

#include "platform/event/Event.h"
#include "platform/log/Log.h"

namespace moa::lumora {

NarrationPlayer::NarrationPlayer(platform::Scope* scope, bool clearsNameOnStop)
    : scope_(scope), clearsNameOnStop_(clearsNameOnStop) {}

NarrationPlayer::~NarrationPlayer() {
  *alive_ = false;
}

std::shared_ptr<platform::SoundChannel> NarrationPlayer::start(
    const std::shared_ptr<const platform::SoundData>& data, const std::string& name, double startMs,
    int loops, double volume) {
  auto channel = data ? platform::SoundChannel::start(data, startMs, loops, volume) : nullptr;
  if (!channel) {
    platform::log::debug("content", "narration: no sound channel for ", name);
    return nullptr;
  }
  // The scope adopts every channel, whether narration, effect or background, so all three follow
  // the owner's lifetime.
  if (scope_) scope_->adopt(channel);
  return channel;
}

void NarrationPlayer::cancelHeld() {
  // With no held channel there is no "cancel" event either.
  if (!channel_) return;
  // Released at once: until the next narration starts, nothing counts as playing.
  auto held = std::move(channel_);
  channel_.reset();
  // Listeners run while the old channel is held only by the local variable, so narrationChannel()
  // is already null for them.
  platform::Event cancel(kCancel);
  dispatchEvent(cancel);
  held->stop();
}

void NarrationPlayer::request(const std::string& name, double startMs, double volume) {
  // If two requests get ids 1 and 2 before the first sound arrives, the first callback compares 1
  // with 2 and gives up.
  uint64_t id = ++narrationRequest_;
  current_ = name;
  waiting_ = true;
  fetch(name,
        [this, alive = alive_, id, name, startMs, volume](std::shared_ptr<const platform::SoundData> data) {
          if (!*alive || id != narrationRequest_) return;  // replaced, paused or stopped meanwhile
          if (!data) {
            platform::log::debug("content", "narration: nothing to play for ", name);
            return;
          }
          started(id, start(data, name, startMs, 0, volume));
        });
}

void NarrationPlayer::started(uint64_t /*request*/, std::shared_ptr<platform::SoundChannel> channel) {
  if (!channel) return;
  channel_ = channel;
  waiting_ = false;
  // The raw pointer serves only as an identity for ended to compare; it is never dereferenced.
  platform::SoundChannel* raw = channel.get();
  channel->on(platform::events::kSoundComplete, [this, alive = alive_, raw](platform::Event&) {
    if (*alive) ended(raw);
  });
}

void NarrationPlayer::ended(platform::SoundChannel* channel) {
  // A completion from a channel that has since been replaced or released must not advance the
  // queue.
  if (channel != channel_.get()) return;
  // With the name cleared, a Resume after the natural end does nothing.
  current_.clear();
  if (!queue_.empty()) {
    // For a, b, c the first is requested by SequentSpeak, then b and c from here; "complete"
    // follows only once the queue is empty, after c.
    std::string next = queue_.front();
    queue_.pop_front();
    request(next, 0, sequenceVolume_);
    return;
  }
  platform::Event complete(kComplete);
  dispatchEvent(complete);
}

std::shared_ptr<platform::SoundChannel> NarrationPlayer::Speak(const std::string& name, double volume) {
  queue_.clear();
  cancelHeld();
  request(name, 0, volume);
  return channel_;
}

void NarrationPlayer::SequentSpeak(const std::vector<std::string>& names, double volume) {
  cancelHeld();
  queue_.assign(names.begin(), names.end());
  sequenceVolume_ = volume;
  if (queue_.empty()) return;
  std::string first = queue_.front();
  queue_.pop_front();
  request(first, 0, sequenceVolume_);
}

double NarrationPlayer::Pause() {
  ++narrationRequest_;  // a narration still loading never starts
  // The held channel is the narration's own only once it has started; one still loading is at 0.
  position_ = channel_ && !waiting_ ? channel_->position() : 0;
  if (channel_) channel_->stop();
  return position_;
}

void NarrationPlayer::Resume() {
  if (current_.empty()) return;
  cancelHeld();
  // The position is used once: after a Pause at 2500 the first Resume starts at 2500, and a second
  // one without another Pause starts at 0.
  double from = position_;
  position_ = 0;
  request(current_, from, 1);
}

void NarrationPlayer::Stop() {
  ++narrationRequest_;
  // Where the name is kept, as Narrator asks for, a later Resume can start the stopped narration
  // again.
  if (clearsNameOnStop_) current_.clear();
  if (!channel_) return;
  cancelHeld();
  queue_.clear();
}

void NarrationPlayer::Forget() {
  // Stop may return early when no channel is held, so the name and position are cleared here in
  // either case.
  Stop();
  current_.clear();
  position_ = 0;
}

void NarrationPlayer::Effect(const std::string& name, double volume) {
  // The counter is read but not raised, so effects may overlap; only StopEffect invalidates those
  // still loading.
  uint64_t id = effectRequest_;
  fetch(name, [this, alive = alive_, id, name, volume](std::shared_ptr<const platform::SoundData> data) {
    if (!*alive || id != effectRequest_) return;
    if (auto channel = start(data, name, 0, 0, volume)) effects_.push_back(std::move(channel));
  });
}

void NarrationPlayer::StopEffect() {
  ++effectRequest_;
  // The list is emptied before the channels are stopped, so anything a stop sets off cannot alter
  // the vector being walked.
  auto stopping = std::move(effects_);
  effects_.clear();
  for (auto& c : stopping) c->stop();
}

void NarrationPlayer::PlayBackground(const std::string& name, double volume) {
  backgroundVolume_ = volume;
  if (background_) {
    background_->stop();
    background_.reset();
  }
  // Raising the counter here makes a background still loading lose to this newer one.
  uint64_t id = ++backgroundRequest_;
  fetch(name, [this, alive = alive_, id, name](std::shared_ptr<const platform::SoundData> data) {
    if (!*alive || id != backgroundRequest_) return;
    background_ = start(data, name, 0, kBackgroundRepeats, backgroundVolume_);
  });
}

void NarrationPlayer::StopBackground() {
  ++backgroundRequest_;
  if (!background_) return;
  background_->stop();
  background_.reset();
}

void NarrationPlayer::BackgroundVolume(double volume) {
  if (background_) background_->setVolume(volume);
}

void NarrationPlayer::StopAll() {
  Stop();
  StopBackground();
}

}  // namespace moa::lumora
