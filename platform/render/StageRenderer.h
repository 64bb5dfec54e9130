// Draws a stage and everything below it onto a target: an in-memory frame (headless) or a host's SDL
// renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

class Stage;
class RenderBackend;

// Counters of the last frame and of the caches, for tests and benchmarks.
struct RenderStats {
  int bitmapTextures = 0;  // textures of bitmap data held now (tinted copies included)
  int textTextures = 0;    // rasterised text blocks held now
  uint64_t uploads = 0;    // pixel uploads since the renderer was made (bitmaps, tints, text)
  int drawn = 0;           // objects drawn in the last frame
  int culled = 0;          // leaves skipped in the last frame because they were outside the target
  int occluded = 0;        // leaves skipped in the last frame because an opaque rectangle drawn later hid them
  int trimmed = 0;         // parts of leaves that such rectangles hide, left out in the last frame
};

// Colour transforms: multipliers up to 1 are colour and alpha mods of the draw; offsets and larger
// multipliers are baked into a tinted copy of the bitmap's texture (cached beside it), which is exact for
// any transform. Shapes and text take the transformed colour directly. Masks draw the masked object and the
// mask into two layers and keep the content where the mask has alpha.
class StageRenderer {
 public:
  // Headless target: a width x height ARGB frame in memory, drawn by our own rasteriser; needs no window and
  // no video driver. Throws std::runtime_error naming the file when a font file is missing.
  static std::unique_ptr<StageRenderer> createSoftware(int width, int height);
  // Used by the factories (createSoftware, createSdlStageRenderer in sdl/SdlTarget.h).
  explicit StageRenderer(std::unique_ptr<RenderBackend> backend);
  ~StageRenderer();
  StageRenderer(const StageRenderer&) = delete;
  StageRenderer& operator=(const StageRenderer&) = delete;

  // Clears to the stage colour and draws the tree. The stage is fitted into the output (scaled evenly,
  // centred, see fitStage) with bars of the stage colour around it, which nothing beyond the stage's edges
  // draws into; a window target is not presented (see present()).
  void render(const Stage& stage);
  // The same frame, drawing only the rectangles whose pixels changed since the last frame drawn here
  // (on targets that keep their frame; others are drawn whole). False, and nothing drawn, when nothing
  // on screen changed.
  bool renderChanges(const Stage& stage);
  // Shows the last frame on a window target (SDL_RenderPresent); nothing for the headless target.
  void present();

  // Writes the last frame as a PNG; false (and a log line) on failure. Window targets: call before present().
  bool savePng(const std::string& path) const;
  // The last frame as 0xAARRGGBB, row by row, width() x height() (a window target reads it back).
  std::vector<uint32_t> pixels() const;
  // One pixel of the last frame, 0 outside it (cheap headless; a window target reads the frame back each
  // call).
  uint32_t pixel(int x, int y) const;

  // Size of the output in pixels (a window target follows the window).
  int width() const;
  int height() const;
  // Resizes the headless frame (nothing for window targets, which follow their window).
  void resize(int width, int height);
  // From stage coordinates to output pixels, as used by the last render (hosts map the pointer back with it).
  Matrix viewMatrix() const;

  RenderStats stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
