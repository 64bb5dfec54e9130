// Records every notification of a video stream, in order, for the stream tests.
#pragma once

#include <string>
#include <vector>

#include "platform/media/VideoStream.h"
#include "platform/time/Loop.h"

namespace moa::test {

struct StreamRecorder {
  std::vector<std::string> log;  // "playlist", "state X", "end", "error N" (time reports not listed)
  std::vector<platform::QualityLevel> levels;
  int startLevel = -1;
  int playlists = 0, ends = 0, times = 0;
  std::vector<int> errors;
  std::vector<std::string> states;
  double position = -1, duration = -1;
  std::vector<double> reportTimes;  // loop clock of each time report (ms)

  void attach(platform::VideoStream& s) {
    using namespace platform;
    s.on(videoevents::kPlaylistLoaded, [this](Event& e) {
      auto& p = static_cast<PlaylistEvent&>(e);
      levels = p.levels;
      startLevel = p.startLevel;
      ++playlists;
      log.push_back("playlist");
    });
    s.on(videoevents::kTime, [this](Event& e) {
      auto& t = static_cast<TimeEvent&>(e);
      position = t.position;
      duration = t.duration;
      ++times;
      if (auto* loop = Loop::currentOrNull()) reportTimes.push_back(loop->now());
    });
    s.on(videoevents::kState, [this](Event& e) {
      states.push_back(static_cast<StateEvent&>(e).state);
      log.push_back("state " + states.back());
    });
    s.on(videoevents::kEnd, [this](Event&) {
      ++ends;
      log.push_back("end");
    });
    s.on(videoevents::kError, [this](Event& e) {
      errors.push_back(static_cast<VideoErrorEvent&>(e).code);
      log.push_back("error " + std::to_string(errors.back()));
    });
  }
  bool sawState(const std::string& s) const {
    for (auto& x : states) {
      if (x == s) return true;
    }
    return false;
  }
};

}  // namespace moa::test
