#pragma once
// A second camera that copies another one every physics step (the weapon camera over the view):
// pose, culling mask and, when asked, field of view. Layer 10 is drawn only within 15 units.

#include "engine/core/component.h"

namespace engine {
class Camera;
}

class CameraClone : public engine::Component {
public:
    engine::Ref<engine::Camera> Source;
    bool CopyFOV = false;

private:
    void onStart() override;
    void onPhysicsStep() override;
};
