/*
 * Maps pointer positions to a value in a range and places the fill and handle to match. A press or
 * drag runs through moveTo and setNormalizedValue to setValue, which stores the value and
 * notifies; arrangeChildren reads it back as a share of the range.
 */
#include "engine/widgets/slider.h"

#include "engine/core/component_type.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::clamped(float v) const {
    // std::clamp needs its bounds in order, and minValue may be the larger one: 10 to 0 is a range
    // that runs downwards.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clamped(v);
    // Compared after rounding, so a drag within one whole number notifies nobody.
    if (v == value) return;
    value = v;
    onValueChanged.emit(value);
}

float Slider::normalizedValue() const {
    return minValue == maxValue ? 0 : math::inverseLerp(minValue, maxValue, clamped(value));
}

void Slider::setNormalizedValue(float t) {
    setValue(math::lerp(minValue, maxValue, math::clamp01(t)));
}

void Slider::arrangeChildren(const Rect&) {
    const int axis = directionAxis(direction);
    const bool reversed = directionReversed(direction);
    const float t = normalizedValue();
    if (RectLayout* fill = fillRect.get()) {
        // At a share of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        fill->anchorMin[axis] = reversed ? 1 - t : 0;
        fill->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectLayout* handle = handleRect.get())
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - t : t;
}

void Slider::moveTo(Vec2 pixels) {
    const RectLayout* rect = getComponent<RectLayout>();
    if (!interactable || !rect || !rect->laidOut()) return;
    const int axis = directionAxis(direction);
    const Rect local = rect->localRect();
    const float length = local.size()[axis];
    if (length <= 0) return;
    // A pointer beyond the ends gives a share outside 0..1, which setNormalizedValue clamps.
    float t = (rect->screenToLocal(pixels)[axis] - local.min[axis]) / length;
    setNormalizedValue(directionReversed(direction) ? 1 - t : t);
}

void Slider::onPointerDown(const PointerEvent& e) {
    moveTo(e.position);
}

void Slider::onPointerDrag(const PointerEvent& e) {
    moveTo(e.position);
}

REGISTER_COMPONENT(Slider,
                   BASE(PointerTarget),
                   FIELD(value),
                   FIELD(minValue),
                   FIELD(maxValue),
                   FIELD(wholeNumbers),
                   FIELD(interactable),
                   FIELD(direction),
                   FIELD(fillRect),
                   FIELD(handleRect));

} // namespace engine
