// Helpers of the renderer tests: small bitmaps, golden image comparison, PNG reading.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace rendertest {

// Squares of `cell` pixels cycling through `colors` (ARGB) along rows and columns.
platform::BitmapDataPtr checker(int w, int h, int cell, const std::vector<uint32_t>& colors);

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  bool ok() const { return width > 0 && height > 0; }
};

// Reads a PNG with SDL_image into ARGB; an empty image when it cannot be read.
Image loadPng(const std::string& path);

struct Diff {
  int differing = 0;   // pixels with a channel differing by more than the tolerance
  int maxChannel = 0;  // largest channel difference seen
};
Diff compare(const Image& a, const Image& b, int tolerance);

// Compares a frame with tests/render/golden/<name>.png. With MOA_UPDATE_GOLDEN=1 in the environment it
// writes the golden instead. On a mismatch the frame is written to the build folder for a look. Returns a
// message, empty when the frame matches (at most `maxDiffering` pixels beyond `tolerance` per channel).
std::string checkGolden(const std::string& name, const Image& frame, int tolerance = 6, int maxDiffering = 8);

bool savePng(const Image& img, const std::string& path);

}  // namespace rendertest
