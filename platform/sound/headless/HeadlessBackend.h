// The silent backend: channels keep time on the loop clock (virtual in tests) and complete from the
// decoded durations.
#pragma once

#include <memory>

#include "platform/sound/SoundBackend.h"

namespace platform::sound_detail {

std::unique_ptr<SoundBackend> createHeadlessBackend();

}  // namespace platform::sound_detail
