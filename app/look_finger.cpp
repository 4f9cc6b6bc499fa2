#include "app/look_finger.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/touch_controls.h"
#include "engine/input/touch_pad.h"
#include "rifle/look_pad_response.h"

#include <algorithm>

namespace {
constexpr const char* LookPad = "MouseLook";
// Where the thumb comes down: on the look pad, clear of the fire and zoom buttons on the right
// and of the strip along the top. Shares of the screen.
const engine::Vec2 Rest{0.6f, 0.45f};
constexpr float Edge = 8; // pixels the thumb keeps from the screen's edges
} // namespace

void LookFinger::drag(engine::Vec2 pixels) {
    engine::Input& input = engine::Input::of(e_);
    const engine::Vec2 screen = input.screenSize();
    // A drag longer than a third of the screen in one frame is no hand's.
    const float most = screen.x / 3;
    pixels = {std::clamp(pixels.x, -most, most), std::clamp(pixels.y, -most, most)};
    engine::Vec2 to = at_ + pixels;
    const bool offScreen = to.x < Edge || to.y < Edge || to.x > screen.x - Edge || to.y > screen.y - Edge;
    if (down_ && offScreen) lift();
    if (!down_) {
        at_ = Rest * screen;
        input.touchDown(id_, at_);
        down_ = true;
        to = at_ + pixels;
    }
    input.touchMove(id_, to);
    at_ = to;
}

void LookFinger::lift() {
    if (!down_) return;
    engine::Input::of(e_).touchUp(id_, at_);
    down_ = false;
    ++id_;
}

float LookFinger::degreesPerPixel(float fieldOfView) const {
    const engine::Input& input = engine::Input::of(e_);
    const engine::TouchPad* pad = input.touchControls().pad(LookPad);
    if (!pad) return 0;
    // The look controller multiplies the pad's turn by the time scale.
    return look_pad::degreesPerPixel(pad->sensitivity, fieldOfView, input.screenSize().y) * e_.time().scale();
}
