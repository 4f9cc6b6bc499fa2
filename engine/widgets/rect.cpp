/*
 * Works out overlaps and bounds of rectangles and chains or undoes placements, which are two axes
 * and an origin.
 */
#include "engine/widgets/rect.h"

#include <algorithm>
#include <cmath>

namespace engine {

Rect Rect::intersect(const Rect& other) const {
    Rect r{glm::max(min, other.min), glm::min(max, other.max)};
    // Without this, rectangles apart would give a max below min and a negative size.
    r.max = glm::max(r.max, r.min);
    return r;
}

Vec2 Placement2D::invert(Vec2 p) const {
    // Solves the two equations by determinants: axes (2, 0) and (0, 4) give 8, and (6, 8) from the
    // origin maps back to (3, 2).
    float det = axisX.x * axisY.y - axisY.x * axisX.y;
    if (std::abs(det) < 1e-12f) return {0, 0};
    Vec2 d = p - origin;
    return {(d.x * axisY.y - axisY.x * d.y) / det, (axisX.x * d.y - d.x * axisX.y) / det};
}

Placement2D Placement2D::compose(const Placement2D& inner) const {
    // Axes are directions, so they skip the origin; only the inner origin goes through apply.
    return {axisX * inner.axisX.x + axisY * inner.axisX.y, axisX * inner.axisY.x + axisY * inner.axisY.y,
            apply(inner.origin)};
}

Placement2D Placement2D::of(Vec2 offset, float degrees, Vec2 scale) {
    float c = std::cos(degrees * math::Deg2Rad), s = std::sin(degrees * math::Deg2Rad);
    return {Vec2(c, s) * scale.x, Vec2(-s, c) * scale.y, offset};
}

Rect Placement2D::bounds(const Rect& local) const {
    // Under a rotation any corner may be outermost, so all four are placed.
    Vec2 corners[4] = {apply(local.min), apply({local.max.x, local.min.y}), apply(local.max),
                       apply({local.min.x, local.max.y})};
    Rect r{corners[0], corners[0]};
    for (Vec2 c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}

} // namespace engine
