// Waiting on a loop that runs on the real clock, with a bounded deadline (integration tests only).
#pragma once

#include <functional>

#include "platform/time/Loop.h"

namespace moa::test {

// Runs turns of `loop` (sleeping ~2 ms between them) until `done` holds or `timeoutMs` passes.
// Returns whether `done` held.
bool runUntil(platform::Loop& loop, const std::function<bool()>& done, double timeoutMs);

// Runs turns for `ms` milliseconds.
void runFor(platform::Loop& loop, double ms);

}  // namespace moa::test
