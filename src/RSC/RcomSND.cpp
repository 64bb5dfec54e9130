/*
 * Fills one slot list per group from a fixed table and turns a slot's path into a sound only when
 * that slot is first asked for. A lookup lays out the lists if needed, picks one by letter, checks
 * the number and then lets makeSound fill the slot. Failure there yields a silent object rather
 * than null, and since the slot keeps it, the file is not tried again before reset().
 */
#include "RSC/RcomSND.h"

#include <string>

#include "platform/io/AssetFiles.h"
#include "platform/log/Log.h"
#include "platform/sound/SoundData.h"

namespace moa {

namespace {

struct Entry {
  const char* group;
  const char* asset;
};

// Every common sound in list order; "wavC_56" twice (page codes 5 and 6).
constexpr Entry kEntries[] = {
    {"A", "wavA_1"},  {"B", "wavB_1"},  {"C", "wavC_1"}, {"C", "wavC_2"}, {"C", "wavC_3"}, {"C", "wavC_4"},
    {"C", "wavC_56"}, {"C", "wavC_56"}, {"D", "wavD_1"}, {"E", "wavE_1"}, {"E", "wavE_2"}, {"E", "wavE_3"},
};

// Reads and decodes one packaged sound; a silent sound object (with a log line) when it cannot.
std::shared_ptr<platform::Sound> makeSound(const std::string& path) {
  platform::AssetFiles* files = platform::AssetFiles::currentOrNull();
  if (!files) {
    platform::log::warn("sound", "common sound ", path, ": no asset root is set; it stays silent");
    return std::make_shared<platform::Sound>();
  }
  try {
    std::vector<uint8_t> bytes = files->readBytes(path);
    std::string error;
    auto data = platform::SoundData::decodeBytes(bytes.data(), bytes.size(), path, &error);
    if (data) return std::make_shared<platform::Sound>(std::move(data));
    platform::log::warn("sound", "common sound ", path, " cannot be decoded: ", error);
  } catch (const std::exception& e) {
    platform::log::warn("sound", "common sound ", path, " cannot be read: ", e.what());
  }
  return std::make_shared<platform::Sound>();
}

}  // namespace

RcomSND::~RcomSND() = default;

std::string RcomSND::assetPath(std::string_view asset) {
  std::string path = "shell/";
  path += asset;
  // The first four letters choose the extension: "wavC_56" gives "shell/wavC_56.mp3".
  path += asset.substr(0, 4) == "wavA" ? ".wav" : ".mp3";
  return path;
}

void RcomSND::create() {
  // Without this guard a second call would append every entry again, and number 2 of "A" would
  // become valid.
  if (created_) return;
  created_ = true;
  for (const Entry& e : kEntries) {
    if (auto* l = list(e.group)) l->push_back(Slot{assetPath(e.asset), nullptr});
  }
}

// Sounds already handed out live on with their holders, so a lookup after this gives a different
// object.
void RcomSND::reset() {
  a_.clear();
  b_.clear();
  c_.clear();
  d_.clear();
  e_.clear();
  created_ = false;
}

std::vector<RcomSND::Slot>* RcomSND::list(std::string_view group) {
  if (group == "A") return &a_;
  if (group == "B") return &b_;
  if (group == "C") return &c_;
  if (group == "D") return &d_;
  if (group == "E") return &e_;
  return nullptr;
}

std::shared_ptr<platform::Sound> RcomSND::getSound(int n, std::string_view group) {
  create();
  auto* l = list(group);
  if (!l || n < 1 || n > static_cast<int>(l->size())) return nullptr;
  Slot& slot = (*l)[static_cast<std::size_t>(n - 1)];
  // The two "wavC_56" entries are separate slots, so numbers 5 and 6 of "C" become two objects
  // from one file.
  if (!slot.sound) slot.sound = makeSound(slot.path);
  return slot.sound;
}

}  // namespace moa
