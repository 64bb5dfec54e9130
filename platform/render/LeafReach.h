// The output pixels a leaf of the display tree may touch when drawn: what the changed-region list and
// the occlusion pass both need to know of the renderer's drawing.
#pragma once

#include "platform/display/Geometry.h"
#include "platform/render/RenderBackend.h"

namespace platform {

class DisplayObject;

// `leaf` (a bitmap, shape or text field) drawn through `m`: its content's bounds on the output with a
// margin for snapping, smoothing and hairlines, the width of its lines, and text drawn 1:1 on whole
// pixels (up to 5 % larger than its box). Empty for a bitmap without data or any other kind.
IRect leafReach(const DisplayObject& leaf, const Matrix& m);

}  // namespace platform
