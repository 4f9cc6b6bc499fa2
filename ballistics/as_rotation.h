#pragma once
// A constant spin about the object's own axes, a fixed number of degrees each frame.

#include "engine/core/component.h"
#include "engine/core/math.h"

class AS_rotation : public engine::Component {
public:
    engine::Vec3 Speed{0}; // degrees per frame about the local x, y and z axes

private:
    void onFrame() override;
};
