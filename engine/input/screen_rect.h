#pragma once
// On-screen controls place themselves by rectangles given as parts of the screen.

#include "engine/core/math.h"
#include "engine/overlay/overlay_draw.h"

namespace engine {

// Whether a point in pixels lies in a rectangle (x, y, width, height: 0..1 of the screen).
inline bool onScreenRect(const Vec4& rect, Vec2 point, Vec2 screen) {
    Vec2 p = point / screen;
    return p.x >= rect.x && p.x < rect.x + rect.z && p.y >= rect.y && p.y < rect.y + rect.w;
}

// The rectangle in pixels.
inline overlay::Rect toPixels(const Vec4& rect, Vec2 screen) {
    return {rect.x * screen.x, rect.y * screen.y, rect.z * screen.x, rect.w * screen.y};
}

} // namespace engine
