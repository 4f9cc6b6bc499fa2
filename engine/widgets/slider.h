#pragma once
// A value between a minimum and a maximum, set by dragging along the slider's rect. The fill
// rect stretches from the start to the value; the handle rect sits at the value (both are
// usually children of the slider, anchored by it).

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/widgets/child_arranger.h"
#include "engine/widgets/direction.h"
#include "engine/widgets/pointer_target.h"
#include "engine/widgets/rect_layout.h"

namespace engine {

class Slider : public PointerTarget, public ChildArranger {
public:
    float value = 0; // minValue..maxValue
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false; // the value is rounded to whole numbers
    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Ref<RectLayout> fillRect;   // stretched from the start to the value; may be null
    Ref<RectLayout> handleRect; // placed at the value; may be null

    Event<float> onValueChanged; // the new value, after every change

    // Clamped to the range (and rounded for whole numbers); tells listeners when it changed.
    void setValue(float v);
    // 0..1 of the range; 0 when the range is empty.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void arrangeChildren(const Rect& local) override;

protected:
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    bool takesDrag() const override { return interactable; }

private:
    void moveTo(Vec2 pixels); // the value under a screen point
    float clamped(float v) const;
};

} // namespace engine
