#pragma once
// Joints hold the body on their object to another body, or to its place in the world when
// connectedBody is empty. Anchor and axis are in the joint object's local space and are read
// when the joint is made: as soon as both bodies are in the world, again after either rejoins.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class RigidBody;

namespace physics_detail {
struct JointLink;
struct World;
} // namespace physics_detail

class Joint : public Component {
public:
    Ref<RigidBody> connectedBody;  // empty: held to the world
    Vec3 anchor{0, 0, 0};          // the pivot, in this object's local space
    Vec3 axis{1, 0, 0};            // hinge axis, or the twist axis of a cone, in local space
    bool connectedCollide = false; // whether the two joined bodies still collide

    // What each kind of joint allows, for the world to build it from; angles in degrees.
    struct Limits {
        enum class Kind { Hinge, ConeTwist } kind = Kind::Hinge;
        bool limited = true;          // hinge: false turns freely
        float lower = 0, upper = 0;   // hinge: turn range about the axis
        float swing1 = 0, swing2 = 0; // cone: half-angles of the cone, about the second and third axes
        float twist = 0;              // cone: half-angle of twist about the axis
    };
    virtual Limits limits() const = 0;

    bool isJoined() const { return joined_; } // the joint is in force

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend struct physics_detail::World;
    bool joined_ = false;
    bool reported_ = false;                     // a missing body has been logged once
    physics_detail::JointLink* link_ = nullptr; // while joined
    int pendingAt_ = -1;                        // place in the world's list of joints to join
};

// Turns about one axis, optionally within limits.
class HingeJoint : public Joint {
public:
    bool limited = true;
    float minAngle = -45; // degrees
    float maxAngle = 45;  // degrees
    Limits limits() const override {
        return {.kind = Limits::Kind::Hinge, .limited = limited, .lower = minAngle, .upper = maxAngle};
    }
};

// Swings within a cone around the axis and twists about it (shoulders, hips, neck).
class ConeTwistJoint : public Joint {
public:
    float coneAngle1 = 45; // degrees
    float coneAngle2 = 45; // degrees
    float twistAngle = 20; // degrees
    Limits limits() const override {
        return {
            .kind = Limits::Kind::ConeTwist, .swing1 = coneAngle1, .swing2 = coneAngle2, .twist = twistAngle};
    }
};

} // namespace engine
