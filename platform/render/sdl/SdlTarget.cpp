#include "platform/render/sdl/SdlTarget.h"

#include "platform/render/sdl/SdlBackend.h"

namespace platform {

std::unique_ptr<StageRenderer> createSdlStageRenderer(SDL_Renderer* renderer) {
  return std::make_unique<StageRenderer>(std::make_unique<SdlBackend>(renderer));
}

}  // namespace platform
