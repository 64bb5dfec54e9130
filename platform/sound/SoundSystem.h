// Chooses the sound output at start: OpenAL Soft, or the headless backend keeping time on the loop clock.
#pragma once

namespace platform::sound {

enum class Backend : unsigned { None = 0, Headless = 1u << 0, OpenAL = 1u << 1 };

constexpr Backend operator|(Backend a, Backend b) {
  return static_cast<Backend>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool allows(Backend set, Backend one) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

// Starts the first backend of `allowed` that works, OpenAL first. When OpenAL opens no device, one line
// is logged and the headless backend (silent, keeping time on the loop clock, completing as real output
// would) takes over. Every channel of a previous backend is stopped. Returns the backend in use.
Backend initialise(Backend allowed);
// The backend in use; None before initialise (playing then starts the headless backend).
Backend active();
const char* name(Backend backend);
// Stops every channel and closes the output.
void shutdown();

// Whether this machine has a sound card or a sound server to play on. Where it has neither, every audio
// output (OpenAL's, a video player's) can only fail, and the sound libraries print why on the terminal.
bool outputDeviceFound();

}  // namespace platform::sound
