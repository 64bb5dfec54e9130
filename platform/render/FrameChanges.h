// What changed on screen between two frames: the drawn leaves of the tree listed as the renderer draws
// them (each with its change mark, content version, transform and colour), compared with the last list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"
#include "platform/render/RenderBackend.h"

namespace platform {

class DisplayObject;
class Stage;

class FrameChanges {
 public:
  // Lists what the stage draws through `view` onto an output of `w` x `h` pixels, and gives the output
  // rectangles whose pixels may differ from the last list (a few, merged; one rectangle of the whole
  // output when the stage itself changed or when most of it changed). The first call gives the whole
  // output.
  std::vector<IRect> update(const Stage& stage, const Matrix& view, int w, int h);
  // Forgets the last list: the next update gives the whole output.
  void reset() { valid_ = false; }

  // At most this many rectangles come back; more are merged.
  static constexpr std::size_t kMaxRects = 8;

 private:
  struct Leaf {
    const DisplayObject* obj;
    uint64_t mark;
    const void* content;  // the bitmap data drawn, if any
    uint64_t version;     // its version
    Matrix m;
    ColorTransform ct;
    IRect bounds;  // output pixels it may touch
  };
  void walk(const DisplayObject& obj, const Matrix& parent, const ColorTransform& parentCt, const IRect& clip,
            int maskDepth);
  void walkContent(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct, const IRect& clip,
                   int maskDepth);
  void leaf(const DisplayObject& obj, const Matrix& m, const ColorTransform& ct, const IRect& clip);

  bool valid_ = false;
  Matrix view_;      // of the walk under way
  Matrix lastView_;  // of the last list
  int w_ = 0, h_ = 0;
  uint32_t color_ = 0;
  std::string quality_;
  std::vector<Leaf> leaves_, last_;
};

}  // namespace platform
