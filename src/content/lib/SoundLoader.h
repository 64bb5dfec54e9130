// Narration over sound files read by path through the packaged asset files; every play reads its file.
#pragma once

#include <memory>
#include <string>

#include "content/lib/NarrationPlayer.h"

namespace platform {
class ModuleRoot;
}

namespace moa::lumora {

class SoundLoader : public NarrationPlayer {
 public:
  // Longer sounds are refused before they are decoded (the longest one a module plays is its music).
  static constexpr double kMaxSoundMs = 10 * 60 * 1000;

  // Paths are packaged paths, or relative to the module's folder; the reads and channels end with its scope.
  explicit SoundLoader(platform::ModuleRoot& module);
  explicit SoundLoader(std::string baseFolder = {}, platform::Scope* scope = nullptr);

  // The packaged path of a name as callers pass it: names starting with "/" from the asset root.
  std::string packagedPath(const std::string& name) const;

 protected:
  void fetch(const std::string& name, Fetched done) override;

 private:
  std::string base_;
  platform::Scope* scope_;
};

}  // namespace moa::lumora
