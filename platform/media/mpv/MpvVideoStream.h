// The libmpv stream player: software rendering into the attached picture, every mpv call on the loop.
// It lives in the module libmoa_mpv.so, opened by the first stream made (BackendModule.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/VideoStream.h"

namespace platform {

class Loop;

struct MpvStreamOptions {
  std::string audioOutput;        // mpv's "ao" ("" leaves mpv's choice, "null" is silent)
  double networkTimeoutSec = 10;  // a stalled network read gives up after this
  double loadTimeoutMs = 15000;   // no playlist by then: error 2
  double stallTimeoutMs = 20000;  // buffering without progress this long while playing: error 5
};

// What the frames of an mpv stream cost on the loop thread so far (benchmarks).
struct MpvFrameStats {
  uint64_t frames = 0;      // frames rendered into a picture
  double renderMs = 0;      // total time in mpv's software renderer
  double copyMs = 0;        // total time copying into the picture's pixels
  double lastRenderMs = 0;  // the most recent frame
  double lastCopyMs = 0;
};
// Zeros for a stream that is not an mpv stream.
MpvFrameStats mpvFrameStats(const VideoStream& stream);

// Released players are destroyed on a thread of their own (stopping mpv takes hundreds of ms).
struct MpvReleaseStats {
  uint64_t queued = 0;     // players handed over for destruction
  uint64_t destroyed = 0;  // of those, destroyed
};
MpvReleaseStats mpvReleaseStats();
// Tests: while held, released players wait before being destroyed (a release still returns at once).
void holdMpvReleases(bool hold);

// A new stream on `loop` (which must outlive it). Never null: when the module or libmpv cannot be
// loaded or started, every load fails with videoerror::kPlaylistLoad, as a stream that cannot load.
VideoStreamPtr makeMpvVideoStream(Loop& loop, const MpvStreamOptions& options);

}  // namespace platform
