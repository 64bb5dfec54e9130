/*
 * Owns the single sound output of the process and ties it to the loop. Initialising stops the
 * running channels, drops the old backend, then tries OpenAL if allowed and falls back to the
 * headless one. Playing without having chosen an output takes the same path with the headless
 * backend. The loop hooks poll whatever backend is current, and the end of a loop stops the
 * channels.
 */
#include "platform/sound/SoundSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/sound/LoopLink.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundState.h"
#include "platform/sound/headless/HeadlessBackend.h"
#include "platform/sound/openal/OpenALBackend.h"

namespace platform::sound_detail {

SoundState::~SoundState() = default;

// Made once and never destroyed, so that nothing touches it half-destroyed at exit; the output is
// closed by an exit handler instead.
SoundState& state() {
  static SoundState* s = [] {
    auto* made = new SoundState();
    std::atexit([] { sound::shutdown(); });
    return made;
  }();
  return *s;
}

namespace {
// The hooks look the backend up on each call instead of capturing it, so they stay valid after it
// is replaced or shut down.
void installLoopWork() {
  LoopLink::setTurnWork(
      [] {
        if (auto& b = state().backend) b->poll();
      },
      [] {
        auto& b = state().backend;
        return b && b->busy();
      });
  // When a loop ends, every channel stops (hosts and tests run one loop at a time).
  LoopLink::setLoopEnded([] { Mixer::stopAll(); });
}
}  // namespace

SoundBackend* activeBackend() {
  auto& s = state();
  if (!s.backend) {
    log::debug("sound", "no backend chosen: starting the headless one");
    sound::initialise(sound::Backend::Headless);
  }
  return s.backend.get();
}

}  // namespace platform::sound_detail

namespace platform::sound {

using sound_detail::state;

Backend initialise(Backend allowed) {
  auto& s = state();
  // Channels stop before the backend goes, because their voices may refer to it; a headless voice
  // holds a plain reference.
  Mixer::stopAll();
  s.backend.reset();
  sound_detail::installLoopWork();
  if (allows(allowed, Backend::OpenAL)) {
    std::string why;
    s.backend = sound_detail::createOpenALBackend(&why);
    if (!s.backend) log::warn("sound", "OpenAL output unavailable (", why, "): sound runs silent, keeping time");
  }
  if (!s.backend) s.backend = sound_detail::createHeadlessBackend();
  // The master volume lives in the shared state, so a new backend takes over the current value.
  s.backend->setMasterGain(s.master);
  return s.backend->kind();
}

Backend active() {
  auto& s = state();
  return s.backend ? s.backend->kind() : Backend::None;
}

const char* name(Backend backend) {
  switch (backend) {
    case Backend::None: return "none";
    case Backend::Headless: return "headless";
    case Backend::OpenAL: return "openal";
  }
  // Reached by a combination such as Headless | OpenAL, which matches no single case.
  return "mixed";
}

void shutdown() {
  auto& s = state();
  Mixer::stopAll();
  s.backend.reset();
}

bool outputDeviceFound() {
  if (std::getenv("PULSE_SERVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    std::error_code ec;
    for (const char* socket : {"/pulse/native", "/pipewire-0"}) {
      // The error_code overload makes an unreadable path count as absent instead of throwing.
      if (std::filesystem::exists(std::string(runtime) + socket, ec)) return true;
    }
  }
  std::ifstream cards("/proc/asound/cards");
  if (!cards) return false;
  std::string first;
  std::getline(cards, first);
  return first.find("no soundcards") == std::string::npos;
}

}  // namespace platform::sound
