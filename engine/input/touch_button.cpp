/*
 * Runs a round overlay button that fingers, a key or a mouse button can hold down. update gathers
 * those sources into edges_ once a frame; pressed, held and released first have TouchControls
 * update, so the answer does not depend on who asks first. The button is registered with
 * TouchControls only while enabled.
 */
#include "engine/input/touch_button.h"

#include "engine/core/engine.h"
#include "engine/input/screen_rect.h"
#include "engine/input/touch_controls.h"

#include <algorithm>

REGISTER_COMPONENT(engine::TouchButton,
                   FIELD(name),
                   FIELD(label),
                   FIELD(rect),
                   FIELD(key),
                   FIELD(mouseButton),
                   FIELD(visible),
                   FIELD(colour));

namespace engine {

namespace {

// Labels take this share of the button's height, and at most this share of its width.
constexpr float LabelHeightShare = 0.3f;
constexpr float LabelWidthShare = 0.8f;

} // namespace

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

overlay::Rect TouchButton::area(Vec2 screen) const {
    const overlay::Rect r = toPixels(rect, screen);
    const float side = std::min(r.width, r.height);
    // On a 1000 x 500 screen a 0.1 x 0.1 rect is 100 x 50 pixels, so the button is 50 square and
    // sits 25 in from the rect's left.
    return {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
}

bool TouchButton::contains(Vec2 point, Vec2 screen) const {
    const overlay::Rect a = area(screen);
    return point.x >= a.x && point.x < a.x + a.width && point.y >= a.y && point.y < a.y + a.height;
}

void TouchButton::onEnable() {
    Input::of(engine()).touchControls().add(*this);
}

void TouchButton::onDisable() {
    Input::of(engine()).touchControls().remove(*this);
    // Without this a button disabled while held would come back held.
    edges_ = {};
}

void TouchButton::update(std::int64_t frame, const Input& input, const TouchControls& controls) {
    const Vec2 screen = input.screenSize();
    bool down = false;
    bool tapped = false; // went down and up again within this frame
    for (const Finger& f : input.fingers()) {
        // Going by where the finger went down, one that slides off keeps holding and one that
        // slides on does not press.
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
    // Such a left press is already among the fingers; counting it below too would press the button
    // wherever the click landed.
    bool leftIsFinger = input.mouseActsAsFinger && !input.cursorLocked();
    if (mouseButton != MouseButton::None && !(mouseButton == MouseButton::Left && leftIsFinger)) {
        down = down || input.mouseHeld(mouseButton);
        tapped = tapped || (input.mousePressed(mouseButton) && !input.mouseHeld(mouseButton));
    }
    // down tells only how the frame ends, so a tap needs its press and release noted here; on a
    // button already held it adds no second press.
    if (tapped && !down && !edges_.held) {
        edges_.press(frame);
        edges_.release(frame);
    } else {
        edges_.set(down, frame);
    }
}

void TouchButton::onOverlay() {
    if (!visible) return;
    const Input& input = Input::of(engine());
    const overlay::Rect r = area(input.screenSize());
    // Under a screen that takes the pointer the button cannot be pressed, so it is not drawn.
    const TouchControls& controls = input.touchControls();
    if (controls.coveredAt && controls.coveredAt({r.x + r.width / 2, r.y + r.height / 2})) return;
    Color fill = colour;
    if (held()) fill.a = std::min(1.0f, fill.a * 2);
    overlay::fillRect(r, fill, r.width * 0.5f);
    if (label.empty()) return;
    float size = r.height * LabelHeightShare;
    Vec2 text = overlay::textSize(label, size);
    // Width follows size: on a 50 pixel button, text 60 wide at size 15 shrinks to 15 x 40 / 60 =
    // 10. It is measured again for the centring.
    if (text.x > r.width * LabelWidthShare) {
        size *= r.width * LabelWidthShare / text.x;
        text = overlay::textSize(label, size);
    }
    overlay::label(label, {r.x + (r.width - text.x) / 2, r.y + (r.height - text.y) / 2}, size, Color::white);
}

} // namespace engine
