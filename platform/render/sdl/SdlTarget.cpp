/*
 * Chooses which SDL backend a stage renderer draws with, settling Auto first from the renderer's
 * own flags.
 */
#include "platform/render/sdl/SdlTarget.h"

#include "platform/log/Log.h"
#include "platform/render/sdl/SdlBackend.h"
#include "platform/render/sdl/SdlRasterBackend.h"

namespace platform {

std::unique_ptr<StageRenderer> createSdlStageRenderer(SDL_Renderer* renderer, SdlDrawing how) {
  if (how == SdlDrawing::Auto) {
    // SDL's own software renderer resamples rotated textures slowly and without smoothing.
    SDL_RendererInfo info{};
    // If the query fails, software is false and Auto ends up as Geometry; info was zeroed, so the
    // log line shows a question mark for the name.
    bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    how = software ? SdlDrawing::Raster : SdlDrawing::Geometry;
    log::info("render", "drawing ", software ? "with the rasteriser onto " : "through ",
              info.name ? info.name : "?", " renderer");
  }
  if (how == SdlDrawing::Raster)
    return std::make_unique<StageRenderer>(std::make_unique<SdlRasterBackend>(renderer));
  return std::make_unique<StageRenderer>(std::make_unique<SdlBackend>(renderer));
}

}  // namespace platform
