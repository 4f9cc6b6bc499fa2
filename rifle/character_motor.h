#pragma once
// The first-person motor of the player rig: walks its CharacterBody along the move direction it
// is given, falls under the world's gravity and jumps from the ground. The look controller and
// the input bindings write the three inputs; the rifle and the view bob read the velocity.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class CharacterBody;
}

class CharacterMotor : public engine::Component {
public:
    float walkSpeed = 4;  // world units per second at full input
    float jumpSpeed = 5;  // world units per second upward when a jump starts
    float boostMults = 1; // speed multiplier (sprinting); eased back to 1 by the look controller
    engine::Vec3 inputMoveDirection{0, 0, 0}; // world direction, length 0..1; height is ignored
    bool inputJump = false;                   // jump whenever standing on the ground

    // The body it drives; null when the object has none.
    engine::CharacterBody* controller() const;
    // What the last move achieved, world units per second; zero without a body.
    engine::Vec3 velocity() const;

private:
    void onFrame() override;

    float fallSpeed_ = 0; // world units per second, up positive
};
