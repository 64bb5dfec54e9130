/*
 * Keeps a registry of living stages, which current() reads from the end, and applies stage
 * settings, reporting a change when size, quality or colour really differs.
 */
#include "platform/display/Stage.h"

#include <vector>

namespace platform {
namespace {
std::vector<Stage*>& stages() {
  static std::vector<Stage*> s;
  return s;
}
}  // namespace

Stage::Stage(int width, int height) : width_(width), height_(height) { stages().push_back(this); }

Stage::~Stage() {
  auto& s = stages();
  // Searched by address because stages may be destroyed in any order; the newest survivor then
  // becomes current.
  for (auto it = s.begin(); it != s.end(); ++it) {
    if (*it == this) {
      s.erase(it);
      break;
    }
  }
}

Stage* Stage::current() { return stages().empty() ? nullptr : stages().back(); }

void Stage::setSize(int width, int height) {
  if (width_ == width && height_ == height) return;
  width_ = width;
  height_ = height;
  changed();
}

void Stage::setFrameRate(double fps) {
  // Zero, negative and NaN rates are ignored, and the previous rate stays.
  if (fps > 0) frameRate_ = fps;
}

void Stage::setQuality(std::string q) {
  if (quality_ != q) quality_ = std::move(q), changed();
}

void Stage::setColor(uint32_t rgb) {
  if (color_ != rgb) color_ = rgb, changed();
}

}  // namespace platform
