#pragma once
// A named on-screen button. A finger that goes down on it holds it until that finger is lifted,
// wherever it slides; on the desktop its key and mouse button hold it too. Read it here or by
// name through TouchControls.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/frame_edges.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay_draw.h"

#include <string>
#include <vector>

namespace engine {

class TouchButton : public Component {
public:
    std::string name;  // what TouchControls knows it by ("Fire")
    std::string label; // text drawn on it; may be empty
    // Where it may sit: x, y, width, height, 0..1 of the screen, origin top-left. The button is the
    // largest round one centred in it, so it keeps its shape on a screen of any shape.
    Vec4 rect{0.45f, 0.45f, 0.1f, 0.1f};
    std::string key; // a key that holds it on the desktop ("f"); empty for none
    // A mouse button that holds it. The left button counts only while the cursor is locked: unlocked,
    // the left button is the mouse acting as a finger and presses the button by touching it.
    MouseButton mouseButton = MouseButton::None;
    bool visible = true;          // drawn in the overlay
    Color colour{1, 1, 1, 0.35f}; // fill while up; drawn twice as opaque while held

    bool pressed() const;  // went down this frame
    bool held() const;     // is down
    bool released() const; // went up this frame

    // Whether a point in pixels lies on the button for a screen of this size in pixels.
    bool contains(Vec2 point, Vec2 screen) const;
    // The square the round button fills on such a screen, in pixels.
    overlay::Rect area(Vec2 screen) const;

private:
    friend class TouchControls;

    void onEnable() override;
    void onDisable() override;
    void onOverlay() override;
    void update(std::int64_t frame, const Input& input, const TouchControls& controls); // once a frame

    FrameEdges edges_;
};

} // namespace engine
