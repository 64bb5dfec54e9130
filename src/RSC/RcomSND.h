// The common sound table: clicks, the home greeting and the guide narrations, each made once and shared.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/Sound.h"

namespace moa {

// Groups "A" (1 sound), "B" (1), "C" (6), "D" (1) and "E" (3), numbered from 1. Each sound object is
// made from its packaged file under "shell/" at its first lookup (so that start-up decodes nothing) and
// is the same object at every later lookup; a file that is missing or unreadable gives a silent sound
// object and one log line.
class RcomSND {
 public:
  RcomSND() = default;
  ~RcomSND();
  RcomSND(const RcomSND&) = delete;
  RcomSND& operator=(const RcomSND&) = delete;

  // Lays out the five group lists in list order (again only after reset()).
  void create();
  bool created() const { return created_; }
  // Drops the sounds (tests; the next lookup makes them again).
  void reset();

  // The sound `n` of `group`, the same object at every call; null for a number outside the group's list
  // or a group letter outside "A".."E".
  std::shared_ptr<platform::Sound> getSound(int n, std::string_view group = "A");

  // The packaged file of each asset name ("wavA_1" -> "shell/wavA_1.wav").
  static std::string assetPath(std::string_view asset);

 private:
  struct Slot {
    std::string path;
    std::shared_ptr<platform::Sound> sound;  // made at the first lookup
  };
  std::vector<Slot>* list(std::string_view group);

  bool created_ = false;
  std::vector<Slot> a_, b_, c_, d_, e_;
};

}  // namespace moa
