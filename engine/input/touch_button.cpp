#include "engine/input/touch_button.h"

#include "engine/core/engine.h"
#include "engine/input/screen_rect.h"
#include "engine/input/touch_controls.h"

#include <algorithm>

REGISTER_COMPONENT(engine::TouchButton, FIELD(name), FIELD(label), FIELD(rect), FIELD(key),
                   FIELD(mouseButton), FIELD(visible), FIELD(colour));

namespace engine {

namespace {

// Labels take this share of the button's height.
constexpr float LabelHeightShare = 0.3f;

}  // namespace

bool TouchButton::pressed() const {
    Input::of(engine()).touchControls().update();
    return edges_.pressedIn(engine().time().frameCount());
}

bool TouchButton::held() const {
    Input::of(engine()).touchControls().update();
    return edges_.held;
}

bool TouchButton::released() const {
    Input::of(engine()).touchControls().update();
    return edges_.releasedIn(engine().time().frameCount());
}

bool TouchButton::contains(Vec2 point, Vec2 screen) const {
    return onScreenRect(rect, point, screen);
}

void TouchButton::onEnable() {
    Input::of(engine()).touchControls().add(*this);
}

void TouchButton::onDisable() {
    Input::of(engine()).touchControls().remove(*this);
    edges_ = {};
}

void TouchButton::update(std::int64_t frame, const Input& input, const TouchControls& controls) {
    const Vec2 screen = input.screenSize();
    bool down = false;
    bool tapped = false;  // went down and up again within this frame
    for (const Finger& f : input.fingers()) {
        if (!contains(f.start, screen) || !controls.ownsFinger(f)) continue;
        if (f.phase != FingerPhase::Ended)
            down = true;
        else if (f.beganThisFrame)
            tapped = true;
    }
    if (!key.empty()) {
        down = down || input.keyHeld(key);
        tapped = tapped || (input.keyPressed(key) && !input.keyHeld(key));
    }
    bool leftIsFinger = input.mouseActsAsFinger && !input.cursorLocked();
    if (mouseButton != MouseButton::None && !(mouseButton == MouseButton::Left && leftIsFinger)) {
        down = down || input.mouseHeld(mouseButton);
        tapped = tapped || (input.mousePressed(mouseButton) && !input.mouseHeld(mouseButton));
    }
    if (tapped && !down && !edges_.held) {
        edges_.press(frame);
        edges_.release(frame);
    } else {
        edges_.set(down, frame);
    }
}

void TouchButton::onOverlay() {
    if (!visible) return;
    const Vec2 screen = Input::of(engine()).screenSize();
    const overlay::Rect r = toPixels(rect, screen);
    Color fill = colour;
    if (held()) fill.a = std::min(1.0f, fill.a * 2);
    overlay::fillRect(r, fill, std::min(r.width, r.height) * 0.5f);
    if (label.empty()) return;
    const float size = r.height * LabelHeightShare;
    const Vec2 text = overlay::textSize(label, size);
    overlay::label(label, {r.x + (r.width - text.x) / 2, r.y + (r.height - text.y) / 2}, size, Color::white);
}

}  // namespace engine
