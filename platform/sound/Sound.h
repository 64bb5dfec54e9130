// A playable sound: made from decoded data (a library asset) or loaded from a file; play() starts a channel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/event/Event.h"
#include "platform/event/EventDispatcher.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundData.h"
#include "platform/time/Closable.h"

namespace platform {

// "ioError" of a sound load, with what went wrong.
class SoundErrorEvent : public Event {
 public:
  explicit SoundErrorEvent(std::string text) : Event(events::kIoError), text_(std::move(text)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class Sound : public EventDispatcher, public Closable {
 public:
  // An empty sound, to be loaded.
  Sound();
  // A sound of decoded data, ready to play.
  explicit Sound(std::shared_ptr<const SoundData> data);
  ~Sound() override;

  // Loads and decodes the file at `path` (WAV or MP3) away from the loop. "complete", or "ioError" as a
  // SoundErrorEvent, follows on a later loop turn, never inside the call. A newer load or close()
  // supersedes a pending one: its result is dropped.
  void load(const std::string& path);
  // The same from bytes in memory (`name` is for log lines and url()).
  void loadBytes(std::vector<uint8_t> bytes, const std::string& name);
  bool loading() const { return loading_; }
  // Whether it holds decoded data.
  bool ready() const { return data_ != nullptr; }

  // Length in milliseconds; 0 until loaded.
  double length() const;
  // The path or name it was loaded from.
  const std::string& url() const { return url_; }
  const std::shared_ptr<const SoundData>& data() const { return data_; }

  // Plays from `startMs` with `loops` extra repetitions (0 plays once, n plays n + 1 times, each from
  // `startMs`) at `volume` 0..1. Null, with a log line, when the sound cannot play (not loaded, no
  // backend voice).
  std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1.0);

  // Drops a pending load; its events never come.
  void close() override;

 private:
  void startLoad(std::string url, std::vector<uint8_t> bytes, bool fromBytes);
  void finishLoad(uint64_t generation, std::shared_ptr<const SoundData> data, const std::string& error);

  std::shared_ptr<const SoundData> data_;
  std::string url_;
  bool loading_ = false;
  uint64_t generation_ = 0;
  std::shared_ptr<Sound*> self_;  // what a late load result finds this sound by
};

}  // namespace platform
