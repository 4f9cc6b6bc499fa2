#pragma once
// On-screen controls for touch screens: named buttons and named touchpads, placed by scenes as
// TouchButton and TouchPad components and read here by name. A finger that goes down on a button
// owns it until lifted; a finger that goes down on a pad (and not on a button) drags it. On the
// desktop the same names answer to the mouse acting as a finger and to the keys and mouse buttons
// each control lists.
//
//     TouchControls& touch = Input::of(engine).touchControls();
//     if (touch.pressed("Fire")) shoot();
//     yaw += touch.axis("MouseLook", "Horizontal");
//
// Where something drawn over the game takes the pointer (a menu panel), a finger that goes down
// there belongs to it: it moves no pad and holds no button.
//
// The default landscape layout: addLandscapeLayout puts a look pad over the right two thirds, the
// fire button under the right thumb, zoom above it and jump on the left.

#include "engine/core/math.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Input;
struct Finger;
class SceneObject;
class TouchButton;
class TouchPad;

class TouchControls {
public:
    TouchControls(Engine& engine, const Input& input);

    // Button states by name; false when no enabled button has the name.
    bool pressed(std::string_view button) const;  // went down this frame
    bool held(std::string_view button) const;     // is down
    bool released(std::string_view button) const; // went up this frame

    // A pad's "Horizontal" (right positive) or "Vertical" (up positive) axis: the motion of its
    // fingers since the last frame in pixels, times its sensitivity; 0 for an unknown pad or axis.
    float axis(std::string_view pad, std::string_view axisName) const;
    // The enabled pad of that name, to tune; null when there is none.
    TouchPad* pad(std::string_view name) const;
    // The enabled button of that name (where it is drawn); null when there is none.
    const TouchButton* button(std::string_view name) const;

    // Adds Fire, Zoom, Jump and the MouseLook pad, laid out for a phone held in landscape, as
    // components of the object.
    static void addLandscapeLayout(SceneObject& object);

    // Brings every control up to this frame; queries call it, and Input calls it once a frame.
    void update() const;

    // Whether a screen point (pixels) is covered by something that takes the pointer; set by the
    // widget system while it runs. Unset: nothing covers the controls.
    std::function<bool(Vec2)> coveredAt;
    // A finger the controls may use: it went down where nothing covers them.
    bool ownsFinger(const Finger& finger) const;

private:
    friend class TouchButton;
    friend class TouchPad;

    void add(TouchButton& button);
    void remove(TouchButton& button);
    void add(TouchPad& pad);
    void remove(TouchPad& pad);

    Engine& engine_;
    const Input& input_;
    std::vector<TouchButton*> buttons_;
    std::vector<TouchPad*> pads_;
    mutable std::int64_t updatedFrame_;
};

} // namespace engine
