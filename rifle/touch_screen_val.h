#pragma once
// An on-screen touch area: a rectangle in pixels placed against one of nine screen anchors, with
// the pictures that draw it and the state of the finger on it. Plain data, kept by the input
// binding that draws it.

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/resource_ref.h"

namespace engine {
class Input;
}

enum class TouchPosition : int {
    Top,
    Middle,
    Bottom,
    TopLeft,
    TopRight,
    MiddleLeft,
    MiddleRight,
    BottomLeft,
    BottomRight
};
ENUM_NAMES(TouchPosition, Top, Middle, Bottom, TopLeft, TopRight, MiddleLeft, MiddleRight, BottomLeft,
           BottomRight);

struct TouchScreenVal {
    TouchPosition Position = TouchPosition::Middle;
    engine::Vec4 ButtonArea{0, 0, 0, 0}; // x, y offset from the anchor and width, height; pixels
    engine::Vec4 AreaTouch{0, 0, 0, 0};  // the area on screen after anchoring, pixels from the top-left
    engine::Vec2 controllerPositionTemp{0, 0};
    engine::Vec2 controllerPositionNext{0, 0};
    engine::PictureRef ImgBG;
    engine::PictureRef ImgButton;
    bool IsPressed = false;
    engine::Vec2 buttonPosition{0, 0};
    engine::Vec2 buttonPositionInitial{0, 0};

    TouchScreenVal() = default;
    TouchScreenVal(engine::Vec4 area, TouchPosition anchor, engine::Vec2 screen);

    // Places AreaTouch for a screen of this size and puts the button's rest point in its middle.
    void Initial(engine::Vec2 screen);
    // Lets go of the area when a finger was lifted, then places it again for the input's screen.
    void Update(const engine::Input& input);
    engine::Vec2 centre() const { return {AreaTouch.x + AreaTouch.z / 2, AreaTouch.y + AreaTouch.w / 2}; }
};
