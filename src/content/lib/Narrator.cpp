/*
 * Supplies NarrationPlayer with sounds through a lookup function and a cache kept per player.
 * fetch calls `done` before it returns, so a narration that can play has its channel by the time
 * Speak returns.
 */
#include "content/lib/Narrator.h"

#include "platform/clip/Library.h"
#include "platform/loader/ModuleRoot.h"
#include "platform/log/Log.h"

namespace moa::lumora {

Narrator::Narrator(platform::ModuleRoot& module) : Narrator(domainOf(module.library()), &module.scope()) {}

Narrator::Narrator(Domain domain, platform::Scope* scope)
    : NarrationPlayer(scope, false), domain_(std::move(domain)) {}

Narrator::Domain Narrator::domainOf(std::shared_ptr<const platform::Library> library) {
  // The lambda holds the library by shared pointer, so lookups stay valid for as long as the
  // function exists.
  return [library](const std::string& name) -> std::shared_ptr<const platform::SoundData> {
    if (!library) return nullptr;
    platform::ClipSoundRef ref = library->sound(name);
    if (ref.file.empty()) {
      platform::log::debug("content", "narrator: the module defines no sound ", name);
      return nullptr;
    }
    std::string error;
    auto data = platform::SoundData::decodeFile(ref.file.string(), &error);
    if (!data) platform::log::warn("content", "narrator: cannot decode ", ref.file.string(), ": ", error);
    return data;
  };
}

void Narrator::fetch(const std::string& name, Fetched done) {
  auto it = cache_.find(name);
  // A null result is cached too, so a missing or undecodable sound is looked up and logged only
  // once.
  if (it == cache_.end()) it = cache_.emplace(name, domain_ ? domain_(name) : nullptr).first;
  done(it->second);
}

}  // namespace moa::lumora
