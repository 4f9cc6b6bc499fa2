#pragma once
// Where a widget sits inside its parent's rectangle. Every object under a Canvas has one (an
// object without it takes its parent's whole rectangle).
//
// The anchors are fractions of the parent's rectangle, from its bottom-left corner. With both
// anchors equal the widget has a fixed size and `position` moves its pivot from the anchor
// point; with them apart the widget stretches with its parent and `size` is added to the
// anchors' span. In both cases:
//     rect.min = parent.at(anchorMin) + position - size * pivot           (offsetMin)
//     rect.max = parent.at(anchorMax) + position + size * (1 - pivot)     (offsetMax)
// Scale and rotation turn the widget and its children about the pivot.
//
// Scene files set these fields with the object key "rect": { "anchorMin": [0, 0], ... }.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect.h"

namespace engine {

class RectLayout : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}; // 0..1 of the parent, from its bottom-left corner
    Vec2 anchorMax{0.5f, 0.5f}; // 0..1 of the parent
    Vec2 pivot{0.5f, 0.5f};     // 0..1 of this rect: the point that position places and rotation turns about
    Vec2 position{0, 0};        // canvas units from the anchors' pivot point to this pivot
    Vec2 size{100, 100};        // canvas units, added to the anchors' span
    Vec2 scale{1, 1};           // of this widget and its children
    float rotation = 0;         // degrees, counter-clockwise

    // ---- the edges as offsets from the anchors, canvas units ----
    Vec2 offsetMin() const { return position - size * pivot; }
    Vec2 offsetMax() const { return position + size * (Vec2(1) - pivot); }
    void setOffsets(Vec2 min, Vec2 max); // keeps the anchors and the pivot
    // Anchors at the parent's corners and no offsets: the parent's whole rectangle.
    void fillParent();

    // ---- resolved by the last layout (Widgets::layout) ----
    Rect localRect() const { return local_; } // own space: the pivot is the origin
    const Placement2D& toCanvas() const { return toCanvas_; }
    Rect canvasRect() const;                           // bounds in canvas space
    Rect screenRect() const;                           // bounds in pixels, min at the top-left
    float canvasScale() const { return frame_.scale; } // pixels per canvas unit
    const CanvasFrame& canvasFrame() const { return frame_; }
    Vec2 screenToLocal(Vec2 pixels) const; // own space of a screen point
    bool containsScreenPoint(Vec2 pixels) const { return local_.contains(screenToLocal(pixels)); }
    bool laidOut() const { return laidOut_; } // false until its canvas laid it out

    // Resolves this rect inside the parent's own-space rectangle; the layout calls it top down.
    void place(const Rect& parentLocal, const Placement2D& parentToCanvas, const CanvasFrame& frame);
    // Takes a rect given from outside (a canvas covers its whole canvas), after place.
    void resolveAs(const Rect& local, const Placement2D& toCanvas);

private:
    Rect local_;
    Placement2D toCanvas_;
    CanvasFrame frame_;
    bool laidOut_ = false;
};

} // namespace engine
