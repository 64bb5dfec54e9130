// Plays short sounds of a module's library, solo or together, with an optional callback at their end.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/clip/Library.h"
#include "platform/loader/ModuleRoot.h"
#include "platform/sound/SoundChannel.h"
#include "platform/time/Scope.h"

namespace moa::Utils {

class SoundEffectManager {
 public:
  static constexpr const char* kClick = "SndClick";

  // Plays the module's sound `className` once from its start at full volume; its channel belongs to the
  // module's scope. Solo first stops every tracked sound (their callbacks never run). Every sound but
  // "SndClick" is tracked until it ends. At its end `onComplete` runs. An unknown name or no free channel
  // plays nothing and logs "wrong sound class=<name>". Returns the channel or null.
  static std::shared_ptr<platform::SoundChannel> play(platform::ModuleRoot& module,
                                                      const std::string& className, bool solo = true,
                                                      std::function<void()> onComplete = {});
  // The same over a library and a scope of one's own (the scope may be null).
  static std::shared_ptr<platform::SoundChannel> play(const platform::Library& library,
                                                      platform::Scope* scope, const std::string& className,
                                                      bool solo = true,
                                                      std::function<void()> onComplete = {});

  // The name of the last tracked sound started.
  static const std::string& PlayClassName();
  // Tracked sounds still playing.
  static std::size_t trackedCount();
};

}  // namespace moa::Utils
