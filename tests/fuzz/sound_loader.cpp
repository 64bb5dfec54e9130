// Sound file bytes through the narration player that reads files by path: narration, effect, background.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/lib/SoundLoader.h"
#include "platform/io/AssetFiles.h"
#include "platform/log/Log.h"
#include "platform/sound/Mixer.h"
#include "platform/sound/SoundSystem.h"
#include "platform/time/Loop.h"

namespace {

// One temporary asset root for the whole run, removed at exit; each input overwrites its one file.
struct Root {
  Root() {
    dir = std::filesystem::temp_directory_path() / ("moa_fuzz_sound_loader_" + std::to_string(::getpid()));
    // The folder name must match the "mod" given to SoundLoader below, and in.MP3 is written
    // there.
    std::filesystem::create_directories(dir / "mod");
    platform::AssetFiles::setCurrent(std::make_shared<platform::AssetFiles>(dir));
    platform::sound::initialise(platform::sound::Backend::Headless);
  }
  ~Root() {
    platform::AssetFiles::setCurrent(nullptr);
    // With an error code remove_all reports failure instead of throwing, which in a destructor
    // would end the process.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::log::setLevel(platform::log::Level::Off);
  static Root root;
  {
    // The block closes the stream, so that the bytes are flushed before the player opens the file.
    // Truncating keeps the tail of a longer earlier input out of this one.
    std::ofstream out(root.dir / "mod" / "in.MP3", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::VirtualClock clock;
  platform::Loop loop(clock);
  {
    // Declared before the player, which holds its address, so it is destroyed after it. Both go
    // before the loop and the clock.
    platform::Scope scope;
    moa::lumora::SoundLoader player("mod", &scope);
    player.Speak("in.MP3");
    player.Effect("in.MP3");
    player.PlayBackground("in.MP3");
    loop.advance(50);
    auto channel = player.narrationChannel();
    // There may be no channel to measure, so it is tested first; the length may exceed the limit
    // by up to 1000.
    if (channel && channel->length() > moa::lumora::SoundLoader::kMaxSoundMs + 1000) __builtin_trap();
    player.Pause();
    player.Resume();
    loop.advance(50);
    player.StopAll();
    player.StopEffect();
  }
  // The mixer outlives this input, so anything still playing would carry over into the next run.
  platform::Mixer::stopAll();
  return 0;
}
