/*
 * Turns anchors, offsets and pivot into a rectangle in the widget's own space plus a placement
 * into the canvas. place stores both with the frame, and the canvas and screen queries read what
 * it stored, so they are current only after a layout.
 */
#include "engine/widgets/rect_layout.h"

#include "engine/core/component_type.h"

namespace engine {

void RectLayout::setOffsets(Vec2 min, Vec2 max) {
    // The size must come first, as the position uses it: offsets (10, 10) to (110, 60) with a
    // centred pivot give size (100, 50) and position (60, 35).
    size = max - min;
    position = min + size * pivot;
}

void RectLayout::fillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    position = {0, 0};
    size = {0, 0};
}

Rect RectLayout::canvasRect() const {
    return toCanvas_.bounds(local_);
}

Rect RectLayout::screenRect() const {
    return frame_.toScreen(canvasRect());
}

Vec2 RectLayout::screenToLocal(Vec2 pixels) const {
    return toCanvas_.invert(frame_.toCanvas(pixels));
}

void RectLayout::place(const Rect& parentLocal, const Placement2D& parentToCanvas, const CanvasFrame& frame) {
    Vec2 min = parentLocal.at(anchorMin) + offsetMin();
    Vec2 max = parentLocal.at(anchorMax) + offsetMax();
    Vec2 pivotPoint = min + (max - min) * pivot;
    // Measuring from the pivot makes it the origin, so rotation and scale turn about it.
    local_ = {min - pivotPoint, max - pivotPoint};
    toCanvas_ = parentToCanvas.compose(Placement2D::of(pivotPoint, rotation, scale));
    frame_ = frame;
    laidOut_ = true;
}

// Leaves frame_ and laidOut_ as place set them.
void RectLayout::resolveAs(const Rect& local, const Placement2D& toCanvas) {
    local_ = local;
    toCanvas_ = toCanvas;
}

REGISTER_COMPONENT(RectLayout,
                   FIELD(anchorMin),
                   FIELD(anchorMax),
                   FIELD(pivot),
                   FIELD(position),
                   FIELD(size),
                   FIELD(scale),
                   FIELD(rotation));

} // namespace engine
