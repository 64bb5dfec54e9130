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

// The largest radius of the curves of that outline (an ellipse's longer half axis, a rounded rectangle's
// corner, a line's round join), in the item's units; 0 when it has none.
double outlineCurveRadius(const ShapeItem& item, double grow, bool round);

}  // namespace platform
