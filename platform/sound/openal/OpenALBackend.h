// The OpenAL Soft output: one AL source per channel, the listener gain as master volume, completion by
// polling the source state once every loop turn.
#pragma once

#include <memory>
#include <string>

#include "platform/sound/SoundBackend.h"

namespace platform::sound_detail {

// Opens the default device; null, with the reason in `why`, when none opens.
std::unique_ptr<SoundBackend> createOpenALBackend(std::string* why);

}  // namespace platform::sound_detail
