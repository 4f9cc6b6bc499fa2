#pragma once
// Plane geometry for the widgets: axis-aligned rectangles and the 2D placements that carry a
// widget's own space into its canvas. Canvas space has its origin at the bottom-left corner of
// the canvas, x to the right and y up, in canvas units.

#include "engine/core/math.h"

namespace engine {

struct Rect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Half-open on the top and right edges, so that neighbours never share a point.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    // The part shared with `other`; empty (max == min) when they do not overlap.
    Rect intersect(const Rect& other) const;
    // The point at fractions (0..1, 0..1) of the rectangle from its bottom-left corner.
    Vec2 at(Vec2 fraction) const { return min + size() * fraction; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// p -> origin + p.x * axisX + p.y * axisY: translation, rotation and scale, never a shear of
// its own (though a non-uniform scale under a rotation may give one).
struct Placement2D {
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};
    Vec2 origin{0, 0};

    Vec2 apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // The local point that maps to `p`; the origin for a placement that squashes to a line.
    Vec2 invert(Vec2 p) const;
    // This placement after `inner`: apply(inner.apply(p)).
    Placement2D compose(const Placement2D& inner) const;
    // Moved by `offset`, turned by `degrees` counter-clockwise, scaled by `scale`, in that order
    // from the outside in.
    static Placement2D of(Vec2 offset, float degrees, Vec2 scale);
    // The bounds of a rectangle once placed.
    Rect bounds(const Rect& local) const;
};

} // namespace engine
