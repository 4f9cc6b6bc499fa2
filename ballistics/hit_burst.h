#pragma once
// The movement of a hit effect: its children are flung out in a cone about the object's forward
// axis (the struck surface's normal), fall, and shrink away over `duration`. On game time, so a
// hit in slow motion bursts slowly too.

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <vector>

class HitBurst : public engine::Component {
public:
    float speed = 4;       // world units per second, the fastest piece
    float spread = 40;     // degrees: half the cone's opening
    float gravity = 9.81f; // world units per second squared pulling the pieces down
    float duration = 0.6f; // seconds until the pieces have shrunk away

private:
    struct Piece {
        engine::Ref<engine::SceneObject> object;
        engine::Vec3 velocity;
        engine::Vec3 scale;
    };

    void onStart() override;
    void onFrame() override;

    std::vector<Piece> pieces_;
    float age_ = 0;
};
