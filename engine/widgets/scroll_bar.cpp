/*
 * Places a scroll bar's handle and turns drags into value changes. A drag goes through setValue,
 * which clamps, stores and then notifies, while the handle's anchors are rewritten from value and
 * size when arrangeChildren next runs.
 */
#include "engine/widgets/scroll_bar.h"

#include "engine/core/component_type.h"

namespace engine {

void ScrollBar::setValue(float v) {
    v = math::clamp01(v);
    // An unchanged value, such as a drag against the end, notifies nobody.
    if (v == value) return;
    value = v;
    invokeAll(valueChangedActions);
    onValueChanged.emit(value);
}

void ScrollBar::arrangeChildren(const Rect&) {
    RectLayout* handle = handleRect.get();
    if (!handle) return;
    const int axis = directionAxis(direction);
    const float share = math::clamp01(size);
    // Value 0.5 with size 0.2 gives 0.4 to 0.6; value 0 gives 0 to 0.2, or 0.8 to 1 when reversed.
    float start = math::clamp01(value) * (1 - share), end = start + share;
    if (directionReversed(direction)) {
        float flipped = 1 - end;
        end = 1 - start;
        start = flipped;
    }
    handle->anchorMin[axis] = start;
    handle->anchorMax[axis] = end;
}

void ScrollBar::onPointerDrag(const PointerEvent& e) {
    const RectLayout* rect = getComponent<RectLayout>();
    if (!interactable || !rect || !rect->laidOut()) return;
    const int axis = directionAxis(direction);
    // Only the part of the bar the handle does not cover stands for the range.
    const float travel = rect->localRect().size()[axis] * (1 - math::clamp01(size));
    // A handle filling the bar leaves no travel to divide by.
    if (travel <= 0) return;
    float moved = rect->screenToLocal(e.position)[axis] - rect->screenToLocal(e.position - e.delta)[axis];
    setValue(value + (directionReversed(direction) ? -moved : moved) / travel);
}

REGISTER_COMPONENT(ScrollBar,
                   BASE(PointerTarget),
                   FIELD(value),
                   FIELD(size),
                   FIELD(direction),
                   FIELD(interactable),
                   FIELD(handleRect),
                   FIELD(valueChangedActions));

} // namespace engine
