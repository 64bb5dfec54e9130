/*
 * Plays one track by segments: play() sets the end and starts a poll, and poll() reports the
 * passed end with the argument given to play(). A channel that is still playing isn't restarted,
 * so stop() has to come first when a segment must begin at its own start.
 */
#include "PAGE/cSoundA.h"

#include <charconv>
#include <cmath>

#include "RSC/RbookRecord.h"
#include "platform/log/Log.h"

namespace moa {

cSoundA::cSoundA() = default;

cSoundA::~cSoundA() {
  clear();
}

void cSoundA::init(std::shared_ptr<platform::Sound> track) {
  src_ = std::move(track);
  now_ = 0;
  scope_ = std::make_unique<platform::Scope>();
  clock_ = scope_->timer(_INTERVAL);
  tick_ = platform::makeListener([this](platform::Event&) { poll(); });
  clock_->addEventListener(platform::events::kTimer, tick_);
}

void cSoundA::play(std::string_view from, std::string_view to, Callback callback, double arg) {
  play(bookMs(from), bookMs(to), std::move(callback), arg);
}

void cSoundA::play(int64_t from, int64_t to, Callback callback, double arg) {
  from_ = from;
  to_ = to;
  if (callback) proc_ = std::move(callback);
  arg_ = arg;
  if (clock_) {
    clock_->reset();
    clock_->start();
  }
  // A track that has played to its end counts as stopped.
  if (active_ && snd_ && snd_->playing()) return;
  if (!src_) return;
  snd_ = src_->play(static_cast<double>(from_));
  active_ = snd_ != nullptr;
}

void cSoundA::stop() {
  if (clock_) clock_->stop();
  if (!active_) return;
  if (snd_) {
    // resume() starts from this point: paused at 2500 in a segment ending at 4000, it plays 2500
    // to 4000.
    now_ = static_cast<int64_t>(std::llround(snd_->position()));
    snd_->stop();
  }
  snd_.reset();
  active_ = false;
}

void cSoundA::resume() {
  play(now_, to_, {}, arg_);
}

void cSoundA::clear() {
  stop();
}

void cSoundA::poll() {
  if (to_ <= 0 || !snd_) return;
  if (snd_->position() < static_cast<double>(to_)) return;
  // Stopped before the callback, because a play() made in it starts the poll again and a later
  // stop would end that.
  clock_->stop();
  if (!proc_) return;
  Callback proc = proc_;  // the callback may turn the page and play again
  proc(arg_);
}

}  // namespace moa
