#pragma once
// Signed distances to the shapes pictures are painted from: negative inside, positive outside,
// in whatever units the painter works in. Each is an exact distance (or close to one), so
// shapes combine with std::min (union), std::max (intersection) and -d (outside of), and a
// distance minus r grows a shape by r.

#include "engine/core/math.h"

#include <vector>

namespace engine::shapes {

float circle(Vec2 p, Vec2 centre, float radius);
// A box of half sizes `half` around `centre`, its corners rounded by `round`.
float box(Vec2 p, Vec2 centre, Vec2 half, float round = 0);
// A stroke from a to b, `width` either side of the line, with round ends.
float segment(Vec2 p, Vec2 a, Vec2 b, float width);
// A circle's line of `radius`, `width` either side of it.
float ring(Vec2 p, Vec2 centre, float radius, float width);
// Any simple polygon, by the winding of its edges.
float polygon(Vec2 p, const std::vector<Vec2>& corners);

// The point turned by `degrees` about the origin (counter-clockwise with y up).
Vec2 turned(Vec2 p, float degrees);
// The corners of a star of `points` tips, the first straight up.
std::vector<Vec2> star(Vec2 centre, float outer, float inner, int points);

} // namespace engine::shapes
