// Outlines of shape items as convex polygons, grown or shrunk by a distance (for line rings).
#pragma once

#include <vector>

#include "platform/display/Shape.h"

namespace platform {

// Points of the item's outline in its own units, clockwise on screen, grown outwards by `grow` (negative
// shrinks). Curves get `perQuarter` segments per quarter turn; `round` gives rectangles round corners of
// radius `grow` (line joins), so that outlines with the same arguments but `grow` have the same number of
// points. Empty when the outline collapses.
std::vector<Point> shapeOutline(const ShapeItem& item, double grow, int perQuarter, bool round);

}  // namespace platform
