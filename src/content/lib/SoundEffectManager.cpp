/*
 * Plays short sounds by class name and keeps process-wide track of those still running. A play
 * call resolves the name to a file through the library, takes the decoded sound from a shared
 * cache and starts a channel. Solo playing stops the tracked channels first, and completion takes
 * a channel off the list before the caller's callback runs. The state has no lock, so calls must
 * not run concurrently.
 */
#include "content/lib/SoundEffectManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/event/Event.h"
#include "platform/log/Log.h"
#include "platform/sound/SoundData.h"

namespace moa::Utils {

namespace {

struct Tracked {
  // Weak, so tracking a channel does not prolong its life; readers must lock it and expect null.
  std::weak_ptr<platform::SoundChannel> channel;
};

struct State {
  std::vector<Tracked> tracked;  // in start order
  std::string playClassName;
  // Decoded sounds by file: each file is decoded once (null: it could not be).
  std::unordered_map<std::string, std::shared_ptr<const platform::SoundData>> decoded;
};

State& state() {
  static State* s = new State();  // never destroyed: channels may end during exit
  return *s;
}

// Drops entries whose channel is gone or no longer playing, such as those stopped from elsewhere
// without a completion.
void prune() {
  auto& t = state().tracked;
  t.erase(std::remove_if(t.begin(), t.end(),
                         [](const Tracked& e) {
                           auto c = e.channel.lock();
                           return !c || !c->playing();
                         }),
          t.end());
}

std::shared_ptr<const platform::SoundData> decode(const std::string& file) {
  auto& cache = state().decoded;
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  std::string error;
  auto data = platform::SoundData::decodeFile(file, &error);
  if (!data) platform::log::warn("content", "cannot decode sound ", file, ": ", error);
  // A failed decode is stored as null, so a bad file is neither read nor warned about again.
  cache[file] = data;
  return data;
}

}  // namespace

std::shared_ptr<platform::SoundChannel> SoundEffectManager::play(platform::ModuleRoot& module,
                                                                 const std::string& className, bool solo,
                                                                 std::function<void()> onComplete) {
  const auto& library = module.library();
  if (!library) {
    platform::log::debug("content", "wrong sound class=", className);
    return nullptr;
  }
  return play(*library, &module.scope(), className, solo, std::move(onComplete));
}

std::shared_ptr<platform::SoundChannel> SoundEffectManager::play(const platform::Library& library,
                                                                 platform::Scope* scope,
                                                                 const std::string& className, bool solo,
                                                                 std::function<void()> onComplete) {
  State& s = state();
  if (solo) {
    // The list is moved out before stopping, so a listener that edits the tracked list during a
    // stop cannot disturb this loop.
    auto stopping = std::move(s.tracked);
    s.tracked.clear();
    for (auto& t : stopping) {
      if (auto c = t.channel.lock()) c->stop();
    }
  }
  prune();

  // Solo has already silenced the others by now, so an unknown name still leaves them stopped.
  platform::ClipSoundRef ref = library.sound(className);
  std::shared_ptr<const platform::SoundData> data = ref.file.empty() ? nullptr : decode(ref.file.string());
  std::shared_ptr<platform::SoundChannel> channel =
      data ? platform::SoundChannel::start(data, 0, 0, 1.0) : nullptr;
  if (!channel) {
    platform::log::debug("content", "wrong sound class=", className);
    return nullptr;
  }
  if (scope) scope->adopt(channel);

  // Clicks stay off the list: a later solo sound does not cut them, they are not counted, and
  // PlayClassName keeps the name before them.
  const bool tracked = className != kClick;
  if (tracked) {
    s.tracked.push_back(Tracked{channel});
    s.playClassName = className;
  }
  // A shared pointer captured in the channel's own listener would keep the channel alive through
  // itself.
  std::weak_ptr<platform::SoundChannel> weak = channel;
  channel->on(platform::events::kSoundComplete, [weak, onComplete = std::move(onComplete)](platform::Event&) {
    auto& t = state().tracked;
    auto c = weak.lock();
    // The ending channel is removed by identity, whatever playing() reports at this moment. With A
    // and B tracked, the end of A leaves B.
    t.erase(std::remove_if(t.begin(), t.end(),
                           [&](const Tracked& e) {
                             auto other = e.channel.lock();
                             return !other || other == c;
                           }),
            t.end());
    // Runs last, so a callback that starts another sound or asks for trackedCount no longer finds
    // this one.
    if (onComplete) onComplete();
  });
  return channel;
}

const std::string& SoundEffectManager::PlayClassName() {
  // This is the last tracked sound that started; the name remains after that sound ends.
  return state().playClassName;
}

std::size_t SoundEffectManager::trackedCount() {
  // Pruning first keeps channels that have stopped since the last call out of the count.
  prune();
  return state().tracked.size();
}

}  // namespace moa::Utils
