// Notifications of a video stream: playlist loaded, time report, playback state, end, error.
#pragma once

#include <string>
#include <vector>

#include "platform/event/Event.h"

namespace platform {

namespace videoevents {
inline constexpr const char* kPlaylistLoaded = "videoPlaylistLoaded";  // PlaylistEvent
inline constexpr const char* kTime = "videoTime";                      // TimeEvent
inline constexpr const char* kState = "videoState";                    // StateEvent
inline constexpr const char* kEnd = "videoEnd";                        // Event
inline constexpr const char* kError = "videoError";                    // VideoErrorEvent
}  // namespace videoevents

// Playback state names, as StateEvent carries them.
namespace videostate {
inline constexpr const char* kPlayingBuffering = "PLAYING_BUFFERING";  // playing, waiting for data
inline constexpr const char* kPlaying = "PLAYING";
inline constexpr const char* kPaused = "PAUSED";
inline constexpr const char* kIdle = "IDLE";  // nothing loaded, not started yet, failed, or at the end
}  // namespace videostate

// Error codes, as VideoErrorEvent carries them.
namespace videoerror {
inline constexpr int kOther = 0;  // anything not named below
inline constexpr int kPlaylistLoad =
    2;  // the playlist could not be fetched (refused, 404, no answer in time, bad address)
inline constexpr int kPlaylistInvalid = 3;  // the playlist was fetched but holds no playable stream
inline constexpr int kSegmentLoad = 5;      // while playing, media data stopped arriving
inline constexpr int kDecode = 6;           // while playing, the media could not be decoded or output
}  // namespace videoerror

struct QualityLevel {
  int bitrate = 0;  // bits per second, 0 when unknown (libmpv 0.35 does not tell)
  int width = 0;
  int height = 0;
  double duration = 0;  // seconds, 0 when unknown
};

class PlaylistEvent : public Event {
 public:
  PlaylistEvent(std::vector<QualityLevel> levels, int startLevel)
      : Event(videoevents::kPlaylistLoaded), levels(std::move(levels)), startLevel(startLevel) {}
  std::vector<QualityLevel> levels;  // never empty
  int startLevel;                    // index into levels
};

class TimeEvent : public Event {
 public:
  TimeEvent(double position, double duration)
      : Event(videoevents::kTime), position(position), duration(duration) {}
  double position;  // seconds
  double duration;  // seconds, 0 when unknown
};

class StateEvent : public Event {
 public:
  explicit StateEvent(std::string state) : Event(videoevents::kState), state(std::move(state)) {}
  std::string state;
};

class VideoErrorEvent : public Event {
 public:
  VideoErrorEvent(int code, std::string message)
      : Event(videoevents::kError), code(code), message(std::move(message)) {}
  int code;
  std::string message;
};

}  // namespace platform
