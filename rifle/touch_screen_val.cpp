/*
 * Works out where a touch rectangle lies on screen from its anchor, offset and size. The
 * constructor and Update share the same placement step, so an area built with a screen size is
 * placed at once and follows later size changes whenever Update runs.
 */
#include "rifle/touch_screen_val.h"

#include "engine/input/input.h"

TouchScreenVal::TouchScreenVal(engine::Vec4 area, TouchPosition anchor, engine::Vec2 screen)
    : Position(anchor), ButtonArea(area) {
    Initial(screen);
}

void TouchScreenVal::Initial(engine::Vec2 screen) {
    const auto w = static_cast<float>(static_cast<int>(screen.x));
    const auto h = static_cast<float>(static_cast<int>(screen.y));
    // Halves are whole pixels: a height of 1081 gives 540, not 540.5.
    const auto halfW = static_cast<float>(static_cast<int>(screen.x) / 2);
    const auto halfH = static_cast<float>(static_cast<int>(screen.y) / 2);
    const float x = ButtonArea.x, y = ButtonArea.y, bw = ButtonArea.z, bh = ButtonArea.w;
    const float centredX = x + halfW - bw / 2, centredY = y + halfH - bh / 2;
    // Offsets are added at these edges too, so a negative one moves inward: w 1000, bw 100 and x
    // -20 give right 880.
    const float right = w - bw + x, bottom = h - bh + y;
    engine::Vec2 at{x, y};
    switch (Position) {
    case TouchPosition::Top:
        at = {centredX, y};
        break;
    case TouchPosition::Middle:
        at = {centredX, centredY};
        break;
    case TouchPosition::Bottom:
        at = {centredX, bottom};
        break;
    case TouchPosition::TopLeft:
        at = {x, y};
        break;
    case TouchPosition::TopRight:
        at = {right, y};
        break;
    case TouchPosition::MiddleLeft:
        at = {x, centredY};
        break;
    case TouchPosition::MiddleRight:
        at = {right, centredY};
        break;
    case TouchPosition::BottomLeft:
        at = {x, bottom};
        break;
    case TouchPosition::BottomRight:
        at = {right, bottom};
        break;
    }
    AreaTouch = {at.x, at.y, bw, bh};
    // Must follow the AreaTouch assignment, because centre() reads it.
    buttonPositionInitial = centre();
}

void TouchScreenVal::Update(const engine::Input& input) {
    for (const engine::Finger& finger : input.fingers())
        if (finger.phase == engine::FingerPhase::Ended) IsPressed = false;
    Initial(input.screenSize());
}
