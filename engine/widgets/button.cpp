/*
 * Pointer clicks and clicks made in code meet in click(), so both obey the same checks. The tint
 * is worked out again each frame from the fields and pointer state, so a changed field shows
 * without a further call.
 */
#include "engine/widgets/button.h"

#include "engine/core/component_type.h"

namespace engine {

void Button::click() {
    if (!interactable || !isLive()) return;
    invokeAll(clickActions);
    onClick.emit();
}

void Button::onPointerClick(const PointerEvent&) {
    click();
}

void Button::onFrame() {
    Visual* v = target ? target.get() : getComponent<Visual>();
    if (!v) return;
    // The order of the tests matters: disabled beats the pointer states. Pressed also needs
    // hovered, so a held press dragged off the button shows the normal tint.
    v->setTint(!interactable            ? disabledColor
               : pressed() && hovered() ? pressedColor
               : hovered()              ? highlightedColor
                                        : normalColor);
}

REGISTER_COMPONENT(Button,
                   BASE(PointerTarget),
                   FIELD(interactable),
                   FIELD(target),
                   FIELD(normalColor),
                   FIELD(highlightedColor),
                   FIELD(pressedColor),
                   FIELD(disabledColor),
                   FIELD(clickActions));

} // namespace engine
