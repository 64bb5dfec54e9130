/*
 * Turns the loop and sleeps in short steps until a condition holds or a steady-clock deadline
 * passes.
 */
#include "tests/support/RealLoop.h"

#include <chrono>
#include <thread>

namespace moa::test {

bool runUntil(platform::Loop& loop, const std::function<bool()>& done, double timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(timeoutMs);
  for (;;) {
    loop.runTurn();
    // Tested before the deadline, so one turn runs even with a zero timeout.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void runFor(platform::Loop& loop, double ms) {
  runUntil(
      loop, [] { return false; }, ms);
}

}  // namespace moa::test
