#pragma once
// An upright capsule that goes only where it is told and only as far as it can: move() sweeps it
// through the world, sliding along walls, stepping up ledges no higher than stepOffset and
// settling onto the ground below. It is a collider too: casts and triggers meet it, and it pushes
// dynamic bodies aside. Gravity is the caller's: include the fall in the displacement. isTrigger
// does not apply to it.

#include "engine/physics/collider.h"

namespace engine {

class CharacterBody : public Collider {
public:
    CharacterBody() { center = {0, 1, 0}; } // the object's origin sits at the feet

    float radius = 0.5f;      // world units
    float height = 2;         // end to end, world units; at least 2 * radius
    float stepOffset = 0.3f;  // the highest ledge it climbs, world units
    float maxSlope = 45;      // steepest ground it stands on, degrees from level
    float contactGap = 0.02f; // gap kept between the capsule and what it touches, world units

    // Moves by `displacement` (world units) as far as the world allows; the object's transform
    // ends at the result.
    void move(Vec3 displacement);
    // Whether the last move ended standing on walkable ground.
    bool isGrounded() const { return grounded_; }
    // What the last move achieved, world units per second of the frame or step it was made in.
    Vec3 velocity() const { return velocity_; }

    Shape shape() const override;

protected:
    void onEnable() override;

private:
    bool grounded_ = false;
    Vec3 velocity_{0};
};

} // namespace engine
