// For hosts only: a stage renderer that draws through the host's SDL renderer (a window's, or any other).
#pragma once

#include <SDL2/SDL.h>

#include <memory>

#include "platform/render/StageRenderer.h"

namespace platform {

// Draws with SDL_RenderGeometry on `renderer`, which the host keeps alive (and does not give a logical size)
// until the stage renderer is gone. The output size is the renderer's output size at each render.
std::unique_ptr<StageRenderer> createSdlStageRenderer(SDL_Renderer* renderer);

}  // namespace platform
