// One background thread that decodes sound files and bytes, so the loop never waits on a decode.
#pragma once

#include <functional>

namespace platform::sound_detail {

// Runs `job` on the decode thread, in submission order.
void runOnDecodeThread(std::function<void()> job);

}  // namespace platform::sound_detail
