/*
 * Compares the pointer target's state with that of the frame before and starts a scale tween only
 * on a change. The start must come first, since it records the scale that later bounces are
 * measured from.
 */
#include "ui/button_anime.h"

#include "engine/core/component_type.h"
#include "engine/widgets/pointer_target.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/widget_tweens.h"

void ButtonAnime::onStart() {
    if (auto* rect = getComponent<engine::RectLayout>()) BaseScale = {rect->scale.x, rect->scale.y, 1};
    target_ = getComponent<engine::PointerTarget>();
}

void ButtonAnime::onFrame() {
    engine::PointerTarget* target = target_.get();
    if (!target) return;
    const bool hovered = target->hovered();
    const bool pressed = target->pressed();
    // Enter and down grow it; exit and up settle it back, as the pointer's events come.
    if ((hovered && !hovered_) || (pressed && !pressed_))
        ScaleTo(Rate);
    else if ((!hovered && hovered_) || (!pressed && pressed_))
        ScaleTo(1);
    // Stored after the comparison; otherwise no change would ever be seen.
    hovered_ = hovered;
    pressed_ = pressed;
}

void ButtonAnime::ScaleTo(float factor) {
    auto* rect = getComponent<engine::RectLayout>();
    if (!rect) return;
    // Two running tweens would both write the scale, so the old one ends first. The goal comes
    // from BaseScale, not the current scale, so quick touches do not add up: a base of 1 grows to
    // 1.15 each time.
    bounce_.kill();
    bounce_ = engine::scaleTo(*rect, engine::Vec2(BaseScale.x, BaseScale.y) * factor, btnTime)
                  .ease(engine::Ease::OutBounce)
                  .clock(engine::TweenClock::Real);
}

REGISTER_COMPONENT(ButtonAnime,
                   FIELD(Rate),
                   FIELD(btnTime),
                   FIELD(BaseScale));
