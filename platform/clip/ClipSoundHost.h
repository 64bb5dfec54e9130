// What a timeline clip plays its frame-bound sounds through; the sound facility provides one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// A sound of a symbol library: its asset name and its file.
struct ClipSoundRef {
  std::string name;
  std::filesystem::path file;
};

class ClipSoundHost {
 public:
  using Handle = uint64_t;  // 0: nothing is playing
  virtual ~ClipSoundHost() = default;
  // Starts the sound at `startMs` into it, repeated `loops` more times.
  virtual Handle play(const ClipSoundRef& sound, double startMs, int loops) = 0;
  // Stops a sound started by play; an ended or unknown handle is ignored.
  virtual void stop(Handle handle) = 0;

  // The host used by libraries that were given none (may be null: clips then play no sounds).
  static std::shared_ptr<ClipSoundHost> defaultHost();
  static void setDefaultHost(std::shared_ptr<ClipSoundHost> host);
};

}  // namespace platform
