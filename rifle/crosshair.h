#pragma once
// A plain crosshair in the middle of the screen, at the picture's own size.

#include "engine/core/component.h"
#include "engine/core/resource_ref.h"

class Crosshair : public engine::Component {
public:
    engine::PictureRef CrosshairImg;

private:
    void onOverlay() override;
};
