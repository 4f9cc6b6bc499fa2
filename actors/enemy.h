#pragma once
// An idle wanderer. Every 100 to 499 frames it picks a goal point (x, 0, z) with x and z drawn
// from −200 to 199 and a state: 0 running ("Run"), 1 standing ("Idle"). Every frame it turns
// towards the goal and cross-fades to the state's pose; running, it walks its character body
// at Speed along a wander direction that turns towards the goal at Slip, stopping at the edge
// of the ground rather than stepping off it. It falls at −90 × GravityMult per second squared
// while not grounded.
//
// Enemy needs a character body and a DamageManager on its object, Enemy1 a character body and a
// DamageManager3; each adds what is missing when it wakes. Otherwise they are the same.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/resource_ref.h"
#include "engine/physics/collision.h"

#include <string>
#include <vector>

namespace engine {
class CharacterBody;
class SceneObject;
} // namespace engine

class Enemy : public engine::Component {
public:
    float GravityMult = 1;                   // fall-speed multiplier
    float Slip = 10;                         // per second: how fast the wander direction turns to the goal
    float fallvelocity = 0;                  // world units per second, negative downwards
    engine::Vec3 moveDirection{0, 0, 0};     // wander direction; its height is the fall speed
    engine::Ref<engine::SceneObject> Myself; // whose animation is driven; own object when not set
    float Speed = 3;                         // world units per second while running
    std::vector<engine::SoundRef> footstepSound;            // not used
    engine::Vec3 targetPosition{0, 0, 0};                   // the current goal, world
    int timethink = 0;                                      // frames left until the next decision
    std::string RunPose = "Run";                            // animation state while running
    std::string IdlePose = "Idle";                          // animation state while standing
    int state = 0;                                          // 0 running, 1 standing
    engine::Ref<engine::CharacterBody> characterController; // found at start
    float DistanceToGround = 0.1f; // world units the ground ray reaches below the collider's centre
    bool isGrounded = false;       // the last ground check

    static constexpr float GoalRange = 200;    // goals lie within ±this on x and z, world units
    static constexpr float TurnRate = 5;       // per second, towards the goal
    static constexpr float PoseFade = 0.3f;    // seconds of a cross-fade between poses
    static constexpr float Gravity = -90;      // world units per second squared, times GravityMult
    static constexpr float GroundProbe = 1.5f; // world units below the next step where ground must be

    // Whether the character stands on something: its body says so, or a ray from the centre of
    // its collider meets ground within DistanceToGround + 0.1. False without a collider.
    bool GroundChecking();

protected:
    void onWake() override;
    // Adds the death handler this kind of wanderer needs when the object has none.
    virtual void requireDeathHandler();

private:
    void onStart() override;
    void onFrame() override;

    void decide();
    void turnToGoal(float dt);
    void showPose(const std::string& pose);
    // Moves the body by the wander and the fall, not past the edge of the ground.
    void walk(float dt);
    // Whether a ray from `origin` down over `length` meets something outside this character.
    bool groundBelow(engine::Vec3 origin, float length);

    const std::string* shownPose_ = nullptr; // the pose last faded to
    std::vector<engine::RayHit> hits_;       // reused by every ground ray
};
