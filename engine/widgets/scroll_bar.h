#pragma once
// A bar with a handle that shows which part of something longer is in view: `size` is the
// handle's share of the bar, `value` where it stands. Dragging anywhere on the bar moves it.

#include "engine/core/event.h"
#include "engine/core/object_action.h"
#include "engine/core/ref.h"
#include "engine/widgets/child_arranger.h"
#include "engine/widgets/direction.h"
#include "engine/widgets/pointer_target.h"
#include "engine/widgets/rect_layout.h"

namespace engine {

class ScrollBar : public PointerTarget, public ChildArranger {
public:
    float value = 0;   // 0..1: the handle at the start .. at the end
    float size = 0.2f; // 0..1 of the bar the handle covers
    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    Ref<RectLayout> handleRect; // anchored by the bar; may be null

    std::vector<ObjectAction> valueChangedActions; // made after a change, before the listeners hear
    Event<float> onValueChanged;                   // the new value, after a change

    void setValue(float v); // clamped to 0..1; tells listeners when it changed

    void arrangeChildren(const Rect& local) override;

protected:
    void onPointerDrag(const PointerEvent& e) override;
    bool takesDrag() const override { return interactable; }
};

} // namespace engine
