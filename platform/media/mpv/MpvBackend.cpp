// The program's side of the stream player: opens libmoa_mpv.so with the first stream.
#include "platform/media/BackendModule.h"
#include "platform/media/MediaModules.h"
#include "platform/media/UnavailableVideoStream.h"
#include "platform/media/mpv/MpvVideoStream.h"

namespace platform {
namespace {

// Casts the untyped pointer from the module's entry back to its table; null when the module cannot
// be had, which the callers below test for.
const VideoBackendTable* table() {
  return static_cast<const VideoBackendTable*>(openBackendModule(kVideoModuleFile, kVideoModuleEntry));
}

}  // namespace

// Gives a stream even without the module, so callers need no null check for that case.
VideoStreamPtr makeMpvVideoStream(Loop& loop, const MpvStreamOptions& options) {
  if (const auto* t = table()) return t->makeStream(loop, options);
  return std::make_shared<UnavailableVideoStream>(loop, "the video player is not available");
}

// Without the module there are no figures, so a default value is returned.
MpvFrameStats mpvFrameStats(const VideoStream& stream) {
  const auto* t = table();
  return t ? t->frameStats(stream) : MpvFrameStats{};
}

MpvReleaseStats mpvReleaseStats() {
  const auto* t = table();
  return t ? t->releaseStats() : MpvReleaseStats{};
}

void holdMpvReleases(bool hold) {
  if (const auto* t = table()) t->holdReleases(hold);
}

}  // namespace platform
