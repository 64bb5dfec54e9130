/*
 * Turns a sound name into decoded sound data for the narration base class: the name becomes a
 * packaged path, the file is read asynchronously, its bytes are decoded and the result goes to
 * `done`. A missing asset root, a failed read or a failed decode logs a warning and ends there
 * without calling `done`.
 */
#include "content/lib/SoundLoader.h"

#include "platform/io/AssetFiles.h"
#include "platform/loader/ModuleRoot.h"
#include "platform/log/Log.h"

namespace moa::lumora {

SoundLoader::SoundLoader(platform::ModuleRoot& module) : SoundLoader(module.folder(), &module.scope()) {}

SoundLoader::SoundLoader(std::string baseFolder, platform::Scope* scope)
    : NarrationPlayer(scope, true), base_(std::move(baseFolder)), scope_(scope) {}

std::string SoundLoader::packagedPath(const std::string& name) const {
  // With the base "a/b", "x.mp3" becomes "a/b/x.mp3", while "/x.mp3" stays as it is.
  if (base_.empty() || (!name.empty() && name.front() == '/')) return name;
  return base_ + "/" + name;
}

void SoundLoader::fetch(const std::string& name, Fetched done) {
  platform::AssetFiles* files = platform::AssetFiles::currentOrNull();
  if (!files) {
    platform::log::warn("content", "sound loader: no asset root for ", name);
    return;
  }
  // `name` and `done` are captured by value because the read can finish after fetch() has
  // returned.
  auto read = files->readAsync(packagedPath(name), [name, done = std::move(done)](platform::AssetRead& r) {
    if (!r.ok) {
      platform::log::warn("content", "sound loader: cannot read ", name, ": ", r.error);
      return;  // no sound, no "complete"
    }
    std::string error;
    auto data = platform::SoundData::decodeBytes(r.bytes.data(), r.bytes.size(), name, &error, kMaxSoundMs);
    if (!data) {
      platform::log::warn("content", "sound loader: cannot decode ", name, ": ", error);
      return;
    }
    done(std::move(data));
  });
  if (scope_) scope_->adopt(read);
}

}  // namespace moa::lumora
