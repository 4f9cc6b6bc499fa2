/*
 * Works out how many pixels a canvas unit takes on a given screen, and converts rectangles between
 * the two spaces corner by corner.
 */
#include "engine/widgets/canvas.h"

#include "engine/core/component_type.h"

#include <cmath>

namespace engine {

Rect CanvasFrame::toScreen(const Rect& canvas) const {
    Vec2 a = toScreen(canvas.min), b = toScreen(canvas.max);
    // The y axis flips, so the corners must be sorted again: y 20..1040 at scale 1 on a 1080-pixel
    // screen becomes 40..1060.
    return {glm::min(a, b), glm::max(a, b)};
}

float Canvas::scaleFor(Vec2 screen) const {
    if (!scaleWithScreen) return 1;
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float match = math::clamp01(matchWidthOrHeight);
    // Averaging logarithms lets opposite ratios cancel: twice the width and half the height at 0.5
    // give exp(0) = 1.
    float byWidth = std::log(screen.x / referenceResolution.x);
    float byHeight = std::log(screen.y / referenceResolution.y);
    return std::exp(math::lerp(byWidth, byHeight, match));
}

REGISTER_COMPONENT(Canvas,
                   FIELD(sortOrder),
                   FIELD(scaleWithScreen),
                   FIELD(referenceResolution),
                   FIELD(matchWidthOrHeight));

} // namespace engine
