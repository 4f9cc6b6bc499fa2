/*
 * Keeps one touchpad's motion for the current frame and turns it into axes. While enabled it is
 * registered with TouchControls, whose update hands it the summed motion; the axes apply
 * sensitivity and gain when read.
 */
#include "engine/input/touch_pad.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/screen_rect.h"
#include "engine/input/touch_controls.h"

REGISTER_COMPONENT(engine::TouchPad,
                   FIELD(name),
                   FIELD(rect),
                   FIELD(sensitivity),
                   FIELD(lockedMouse),
                   FIELD(visible),
                   FIELD(colour));

namespace engine {

float TouchPad::horizontal() const {
    // Makes sure the motion is this frame's, whoever asks first.
    Input::of(engine()).touchControls().update();
    return motion_.x * sensitivity * gain;
}

float TouchPad::vertical() const {
    Input::of(engine()).touchControls().update();
    return motion_.y * sensitivity * gain;
}

bool TouchPad::contains(Vec2 point, Vec2 screen) const {
    return onScreenRect(rect, point, screen);
}

void TouchPad::onEnable() {
    Input::of(engine()).touchControls().add(*this);
}

void TouchPad::onDisable() {
    Input::of(engine()).touchControls().remove(*this);
    // No update reaches a pad that is off the list, so old motion would otherwise linger in its
    // axes.
    motion_ = {};
}

void TouchPad::update(Vec2 motion) {
    // Screen y grows downwards: a drag from y 200 to 180 arrives as -20 and is kept as 20.
    motion_ = Vec2(motion.x, -motion.y);
}

void TouchPad::onOverlay() {
    if (!visible) return;
    const Vec2 screen = Input::of(engine()).screenSize();
    overlay::fillRect(toPixels(rect, screen), colour);
}

} // namespace engine
