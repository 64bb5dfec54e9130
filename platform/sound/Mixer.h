// The global mixer: master volume over every channel, stop-all, and the count of playing channels.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class SoundChannel;

class Mixer {
 public:
  static double masterVolume();
  // 0..1 (clamped); applies to every channel at once, playing now or started later.
  static void setMasterVolume(double volume);

  // Called on the loop thread with the new master volume each time it changes (the video output follows
  // it this way).
  using ListenerId = int;
  static ListenerId addMasterVolumeListener(std::function<void(double)> fn);
  static void removeMasterVolumeListener(ListenerId id);

  // Stops every channel; none of them completes afterwards.
  static void stopAll();
  static int playingCount();
  // The playing channels, in start order.
  static std::vector<std::shared_ptr<SoundChannel>> playingChannels();

 private:
  friend class SoundChannel;
  static void add(std::shared_ptr<SoundChannel> channel);
  static void remove(SoundChannel* channel);
};

}  // namespace platform
