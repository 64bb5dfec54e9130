// What a symbol library holds: timeline clips with placements, shapes, texts, bitmaps and sounds.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace platform {

// The properties a timeline writes on a placed instance.
struct PlacementState {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
};

// A change of a placed instance's state from `frame` on; `tween` interpolates towards the next key.
struct PlacementKey {
  int frame = 1;
  PlacementState state;
  bool tween = false;
};

// One instance's life on a timeline: it persists from frame `from` to frame `to` (inclusive) at `depth`.
struct Placement {
  int depth = 1;  // drawing order among the timeline's instances: higher is drawn above
  int from = 1;
  int to = 1;
  std::string name;                // instance name, may be empty
  std::string symbol;              // what is placed (inline shapes and texts get generated symbol names)
  std::vector<PlacementKey> keys;  // ascending; the first one is at `from`
  int maskDepth = 0;               // masked by the instance at this depth on the same frame (0: none)

  bool activeAt(int frame) const { return frame >= from && frame <= to; }
  // Index of the key in force at `frame` (which must lie in the span).
  int keyIndexAt(int frame) const;
  // State at `frame`, interpolated when its key tweens.
  PlacementState stateAt(int frame) const;
  // Whether the state changes on every frame after key `index` (a tween towards a later key).
  bool tweensAfter(int index) const { return keys[index].tween && index + 1 < static_cast<int>(keys.size()); }
};

// A sound bound to a timeline. With `to` 0 it is an event sound: it starts when the playhead enters
// `from` and runs out by itself. With a range it plays while the playhead runs through [from, to].
struct FrameSound {
  std::string sound;  // a sound symbol of the library
  int from = 1;
  int to = 0;
  int loops = 0;  // extra repetitions (0: once)
  bool isRange() const { return to > 0; }
};

struct Timeline {
  int frames = 1;
  std::unordered_map<std::string, int> labelFrames;  // label -> frame
  std::vector<std::string> labelAt;                  // [frame] -> its label or "" (index 0 unused)
  std::vector<Placement> placements;
  std::vector<std::vector<int>> activeAt;  // [frame] -> indexes of the placements there, by depth
  std::vector<FrameSound> sounds;
  bool hasMasks = false;
};

struct TextSpec {
  std::string text;
  TextFormat format;
  double width = 100, height = 30;
  bool multiline = false;
};

struct BitmapSpec {
  std::string file;  // relative to the library's folder
  bool smoothing = true;
  int width = 0, height = 0;  // declared size (of the placeholder when the file cannot be read)
};

struct Symbol {
  enum class Kind { Clip, Shape, Text, Bitmap, Sound };
  std::string name;
  Kind kind = Kind::Clip;
  Timeline timeline;              // Clip
  std::vector<ShapeItem> shapes;  // Shape
  TextSpec text;                  // Text
  BitmapSpec bitmap;              // Bitmap
  std::string soundFile;          // Sound: relative to the library's folder
};

const char* symbolKindName(Symbol::Kind kind);

}  // namespace platform
