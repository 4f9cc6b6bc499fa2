#pragma once
// Gives the image on its object one of the menus' painted pictures (shape_painter.h) when it
// wakes. Rounded boxes are sliced, so a frame of any size keeps round corners of `radius` units.
// Pictures are painted once per engine and shared.

#include "engine/core/component.h"
#include "ui/shape_painter.h"

class UIShape : public engine::Component {
public:
    UIShapeKind shape = UIShapeKind::RoundedBox;
    int size = 128;    // pixels the picture is painted at
    float radius = 24; // corner radius of a rounded box, pixels and canvas units

protected:
    void onWake() override;
};
