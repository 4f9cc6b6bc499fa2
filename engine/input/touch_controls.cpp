/*
 * Answers questions about on-screen buttons and touchpads by name, and works out their state once
 * a frame. Pads enter and leave the lists through add and remove as they are enabled and disabled,
 * so a lookup by name sees just the registered ones. update gives the buttons the frame's input
 * first, then sums for each pad the motion of the fingers that belong to it. The lists hold plain
 * pointers, so a control must be removed before it is destroyed.
 */
#include "engine/input/touch_controls.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/touch_button.h"
#include "engine/input/touch_pad.h"

#include <algorithm>

namespace engine {

TouchControls::TouchControls(Engine& engine, const Input& input)
    : engine_(engine), input_(input), updatedFrame_(FrameEdges::Never) {}

bool TouchControls::pressed(std::string_view button) const {
    const TouchButton* b = this->button(button);
    return b && b->pressed();
}

bool TouchControls::held(std::string_view button) const {
    const TouchButton* b = this->button(button);
    return b && b->held();
}

bool TouchControls::released(std::string_view button) const {
    const TouchButton* b = this->button(button);
    return b && b->released();
}

float TouchControls::axis(std::string_view pad, std::string_view axisName) const {
    const TouchPad* p = this->pad(pad);
    if (!p) return 0;
    if (axisName == "Horizontal") return p->horizontal();
    if (axisName == "Vertical") return p->vertical();
    return 0;
}

void TouchControls::update() const {
    const std::int64_t now = engine_.time().frameCount();
    // The frame number makes repeated calls within a frame return at once. It is stored before the
    // work starts, so a call that comes back here from a control's own update ends here too.
    if (updatedFrame_ == now) return;
    updatedFrame_ = now;

    for (TouchButton* b : buttons_)
        b->update(now, input_, *this);

    const Vec2 screen = input_.screenSize();
    auto onAnyButton = [&](Vec2 point) {
        return std::any_of(buttons_.begin(), buttons_.end(),
                           [&](const TouchButton* b) { return b->contains(point, screen); });
    };
    for (TouchPad* p : pads_) {
        Vec2 motion{};
        // The finger's starting point decides, not where it is now: a drag keeps its pad after
        // sliding off it, and a finger that began on a button never moves the pad beneath. Several
        // fingers on one pad add up.
        for (const Finger& f : input_.fingers())
            if (p->contains(f.start, screen) && !onAnyButton(f.start) && ownsFinger(f)) motion += f.motion;
        if (p->lockedMouse && input_.cursorLocked()) motion += input_.mouseMotion();
        p->update(motion);
    }
}

bool TouchControls::ownsFinger(const Finger& finger) const {
    // An empty std::function throws when called, so it is tested first.
    return !coveredAt || !coveredAt(finger.start);
}

void TouchControls::addLandscapeLayout(SceneObject& object) {
    // Thumbs rest near the bottom corners of a phone held sideways.
    auto* look = object.addComponent<TouchPad>();
    // Lookups compare the name as it is at the time of the query, so it may be filled in after the
    // component was added.
    look->name = "MouseLook";
    look->rect = {1.0f / 3.0f, 0, 2.0f / 3.0f, 1};

    struct Place {
        const char* name;
        Vec4 rect;
        const char* key;
        MouseButton mouse;
    };
    // Fire and Zoom lie inside the look pad's area, which is why update leaves out fingers that
    // began on a button. Jump ends at 0.17 of the width, left of the pad's edge at 0.33.
    const Place places[] = {
        {"Fire", {0.80f, 0.62f, 0.15f, 0.26f}, "f", MouseButton::Left},
        {"Zoom", {0.83f, 0.36f, 0.10f, 0.18f}, "z", MouseButton::Right},
        {"Jump", {0.05f, 0.66f, 0.12f, 0.22f}, "space", MouseButton::None},
    };
    for (const Place& place : places) {
        auto* b = object.addComponent<TouchButton>();
        b->name = place.name;
        b->label = place.name;
        b->rect = place.rect;
        b->key = place.key;
        b->mouseButton = place.mouse;
    }
}

void TouchControls::add(TouchButton& button) {
    buttons_.push_back(&button);
}
void TouchControls::remove(TouchButton& button) {
    std::erase(buttons_, &button);
}
void TouchControls::add(TouchPad& pad) {
    pads_.push_back(&pad);
}
void TouchControls::remove(TouchPad& pad) {
    std::erase(pads_, &pad);
}

const TouchButton* TouchControls::button(std::string_view name) const {
    // When two buttons share a name, the one registered first answers.
    for (const TouchButton* b : buttons_)
        if (b->name == name) return b;
    return nullptr;
}

TouchPad* TouchControls::pad(std::string_view name) const {
    for (TouchPad* p : pads_)
        if (p->name == name) return p;
    return nullptr;
}

} // namespace engine
