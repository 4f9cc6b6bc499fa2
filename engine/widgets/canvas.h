#pragma once
// The root of a tree of widgets, drawn over the 3D cameras. Its children lay out inside a
// rectangle that covers the whole screen, measured in canvas units: the canvas scales with the
// screen so that a layout made for the reference resolution keeps its proportions on any phone.
//
//     scale = exp(lerp(ln(screen.x / reference.x), ln(screen.y / reference.y), matchWidthOrHeight))
//
// so 0 keeps the reference width across the screen, 1 the reference height, and 0.5 a balance
// of both. Canvases draw by sortOrder (the greatest on top); nested canvases are plain rects.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/widgets/rect.h"

namespace engine {

// How one canvas maps to the screen in the frame being laid out.
struct CanvasFrame {
    float scale = 1;        // screen pixels per canvas unit
    Vec2 screen{1280, 720}; // pixels

    Vec2 size() const { return screen / scale; } // canvas units
    // Canvas space (origin bottom-left, y up) to screen pixels (origin top-left, y down).
    Vec2 toScreen(Vec2 canvas) const { return {canvas.x * scale, screen.y - canvas.y * scale}; }
    Vec2 toCanvas(Vec2 pixels) const { return {pixels.x / scale, (screen.y - pixels.y) / scale}; }
    // A canvas rectangle in pixels; min is its top-left corner.
    Rect toScreen(const Rect& canvas) const;
};

class Canvas : public Component {
public:
    int sortOrder = 0;                    // canvases with a greater order draw later, on top
    bool scaleWithScreen = true;          // false: one canvas unit is one pixel
    Vec2 referenceResolution{1920, 1080}; // canvas units the layout was made for
    float matchWidthOrHeight = 0.5f;      // 0..1: 0 follows the width, 1 the height

    // Pixels per canvas unit on a screen of this size; 1 when the fields make no sense.
    float scaleFor(Vec2 screen) const;
    // As laid out last (by Widgets).
    const CanvasFrame& frame() const { return frame_; }

private:
    friend class Widgets;
    CanvasFrame frame_;
};

} // namespace engine
