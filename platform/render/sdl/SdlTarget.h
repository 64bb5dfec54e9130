// For hosts only: a stage renderer that draws through the host's SDL renderer (a window's, or any other).
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "platform/render/StageRenderer.h"

namespace platform {

enum class SdlDrawing {
  Auto,      // Raster on SDL's software renderer, else Geometry
  Geometry,  // every object through SDL_RenderGeometry (textures on the GPU, masks through target textures)
  Raster,    // the headless rasteriser, the finished frame copied onto the renderer
};

// Draws onto `renderer`, which the host keeps alive (and does not give a logical size) until the stage
// renderer is gone. The output size is the renderer's output size at each render.
std::unique_ptr<StageRenderer> createSdlStageRenderer(SDL_Renderer* renderer,
                                                      SdlDrawing how = SdlDrawing::Auto);

}  // namespace platform
