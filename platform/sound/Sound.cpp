/*
 * Decodes sounds on the decode thread and brings the result back to the loop, where finishLoad()
 * stores it and dispatches a complete or error event. Earlier data stays playable until a new load
 * succeeds.
 */
#include "platform/sound/Sound.h"

#include "platform/log/Log.h"
#include "platform/sound/DecodeWorker.h"
#include "platform/sound/LoopLink.h"
#include "platform/time/Loop.h"

namespace platform {

// Decode jobs hold self_ weakly, so a result that arrives after the Sound is gone finds nothing to
// call.
Sound::Sound() : self_(std::make_shared<Sound*>(this)) {}

// Members initialise in declaration order, so data_ has to be declared ahead of url_, which reads
// it.
Sound::Sound(std::shared_ptr<const SoundData> data)
    : data_(std::move(data)), url_(data_ ? data_->name() : std::string()), self_(std::make_shared<Sound*>(this)) {}

Sound::~Sound() = default;

double Sound::length() const { return data_ ? data_->durationMs() : 0.0; }

void Sound::load(const std::string& path) { startLoad(path, {}, false); }

void Sound::loadBytes(std::vector<uint8_t> bytes, const std::string& name) { startLoad(name, std::move(bytes), true); }

void Sound::startLoad(std::string url, std::vector<uint8_t> bytes, bool fromBytes) {
  // Each load gets its own number: if a second load starts, the first one's result still carries 1
  // while generation_ is 2, and it is dropped.
  const uint64_t generation = ++generation_;
  url_ = url;
  loading_ = true;
  std::weak_ptr<Sound*> self = self_;
  auto link = LoopLink::current();
  if (!link) {
    log::error("sound", "cannot load ", url, ": no loop is running");
    loading_ = false;
    return;
  }
  sound_detail::runOnDecodeThread([self, link, generation, url = std::move(url), bytes = std::move(bytes),
                                   fromBytes] {
    std::string error;
    std::shared_ptr<const SoundData> data = fromBytes ? SoundData::decodeBytes(bytes.data(), bytes.size(), url, &error)
                                                      : SoundData::decodeFile(url, &error);
    link->post([self, generation, data = std::move(data), error = std::move(error)] {
      if (auto s = self.lock()) (*s)->finishLoad(generation, data, error);
    });
  });
}

void Sound::finishLoad(uint64_t generation, std::shared_ptr<const SoundData> data, const std::string& error) {
  if (generation != generation_ || !loading_) return;  // superseded or closed
  loading_ = false;
  if (!data) {
    log::warn("sound", "load failed: ", error);
    SoundErrorEvent e(error);
    dispatchEvent(e);
    return;
  }
  // Stored before the event goes out, so a handler can call play() at once.
  data_ = std::move(data);
  Event e(events::kComplete);
  dispatchEvent(e);
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, double volume) {
  if (!data_) {
    log::warn("sound", "cannot play ", url_.empty() ? std::string("a sound") : url_,
              loading_ ? ": still loading" : ": nothing loaded");
    return nullptr;
  }
  return SoundChannel::start(data_, startMs, loops, volume);
}

// A decode already under way still runs, but its result is ignored. Data loaded earlier is kept,
// so play() goes on working.
void Sound::close() {
  loading_ = false;
  ++generation_;
}

}  // namespace platform
