#pragma once
// A named on-screen touchpad: fingers that go down on it (and not on a button) drag it, and its
// axes are their motion since the last frame times the sensitivity and the gain. On the desktop,
// mouse motion while the cursor is locked drags it too.

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <cstdint>
#include <string>

namespace engine {

class Input;

class TouchPad : public Component {
public:
    std::string name;         // what TouchControls knows it by ("MouseLook")
    Vec4 rect{0, 0, 1, 1};    // x, y, width, height: 0..1 of the screen, origin top-left
    float sensitivity = 0.1f; // axis units per pixel dragged
    bool lockedMouse = true;  // mouse motion drives it while the cursor is locked
    bool visible = false;     // drawn in the overlay, as a faint panel
    Color colour{1, 1, 1, 0.08f};
    // Run time, not saved: what a unit of sensitivity is worth now, for a game that fits the pad
    // to its view (a magnified view turns less per pixel). Read when the axes are.
    float gain = 1;

    float horizontal() const; // this frame, right positive
    float vertical() const;   // this frame, up positive

    bool contains(Vec2 point, Vec2 screen) const; // a point in pixels, for a screen in pixels

private:
    friend class TouchControls;

    void onEnable() override;
    void onDisable() override;
    void onOverlay() override;
    void update(Vec2 motion); // pixels dragged this frame, y down; once a frame, by TouchControls

    Vec2 motion_{}; // pixels this frame, up positive
};

} // namespace engine
