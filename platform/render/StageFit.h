// How a stage is shown on an output of another size: scaled evenly to fit, centred, with bars around it.
#pragma once

#include "platform/display/Geometry.h"

namespace platform {

// From stage pixels to output pixels: the largest even scale at which the whole stage fits, centred (the
// offsets on whole pixels). A stage of the output's proportions fills it; any other shows bars at two sides.
Matrix fitStage(double stageWidth, double stageHeight, double outputWidth, double outputHeight);

// The output rectangle the stage covers under fitStage.
Rect fittedStageRect(double stageWidth, double stageHeight, double outputWidth, double outputHeight);

}  // namespace platform
