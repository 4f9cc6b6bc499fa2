#pragma once
// Turns its object at a steady rate.

#include "engine/core/component.h"

class Spinner : public engine::Component {
public:
    engine::Vec3 degreesPerSecond{0, 90, 0};

private:
    void onFrame() override;
};
