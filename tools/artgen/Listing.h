// The listings of placeholder art: bitmaps and sounds to generate into the packaged asset tree.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

// A text of its own at a place in the picture: centred in the box (x, y, width, height).
struct Caption {
  std::string text;  // UTF-8, may hold "\n"
  int x = 0, y = 0, width = 0, height = 0;
  uint32_t color = 0x000000;
  int size = 0;  // 0: fitted to the box
};

struct BitmapItem {
  std::string name;  // path under the asset root, ending in .png (or .jpg / .JPG: written as JPEG)
  int width = 0, height = 0;
  uint32_t color = 0xCCCCCC;
  double alpha = 1;
  enum class Shape { Rect, Round, Ellipse } shape = Shape::Rect;
  std::string label;  // UTF-8, may hold "\n"
  uint32_t labelColor = 0x000000;
  int labelSize = 0;  // 0: fitted to the box
  bool bold = true;
  std::vector<Caption> captions;  // drawn after the label, in the label's weight
  int quality = 70;  // JPEG output only
};

struct SoundItem {
  std::string name;  // path under the asset root, ending in .wav or .mp3
  enum class Kind { Narration, Click, Tone } kind = Kind::Tone;
  std::string text;      // narration: what is spoken
  std::string voice;     // espeak-ng voice; empty: "ko" for Hangul text, else "en"
  double duration = 0;   // seconds; narration: only when the speech engine is missing; 0: estimated
  double frequency = 0;  // tone and click pitch in Hz; 0: the kind's default
};

struct Listing {
  std::filesystem::path file;
  std::vector<BitmapItem> bitmaps;
  std::vector<SoundItem> sounds;
};

// Throws std::runtime_error naming the file and the item.
Listing readListing(const std::filesystem::path& file);

// Whether `name` is a clean relative path of [A-Za-z0-9_.-] segments (no "..", no empty segment).
bool isSafeAssetName(const std::string& name);

// A plausible spoken length of the text, in seconds.
double estimateSpeechSeconds(const std::string& utf8);

}  // namespace artgen
