#pragma once
// The part of a rectangle an Image shows when it is filled only in part: triangles in fractions
// of the rectangle (0..1 both ways, from its bottom-left corner).

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

#include <vector>

namespace engine {

enum class FillMethod : int {
    Whole,      // no fill: the whole rectangle
    Horizontal, // from the left edge
    Vertical,   // from the bottom edge
    Radial,     // a sweep about the centre, from straight up, clockwise
};
ENUM_NAMES(FillMethod, Whole, Horizontal, Vertical, Radial);

// Three points per triangle, into `out` (whose room is kept); none for an amount of 0. The
// amount is clamped to 0..1.
void fillTriangles(FillMethod method, float amount, std::vector<Vec2>& out);

} // namespace engine
