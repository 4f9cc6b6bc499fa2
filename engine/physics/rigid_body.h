#pragma once
// A simulated body. Its shape is the colliders on its object and below it (down to objects with
// a body of their own); its centre of mass is the middle of that shape. After each physics step
// the object's transform is set to the body's pose. Moving the transform by hand places a dynamic
// body there (keeping its velocity) and drives a kinematic one there through the next step.
// The fields below are read each step while the body is awake or kinematic; a sleeping body costs
// the step nothing and takes a change to them when it is next moved, pushed or woken through
// this component, or in the step after something else wakes it.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace physics_detail {
struct Entry;
struct World;
} // namespace physics_detail

enum class PushMode {
    Force,          // newtons, spread over the next step, by mass
    Impulse,        // newton seconds, at once, by mass
    Acceleration,   // world units per second squared over the next step, whatever the mass
    VelocityChange, // world units per second, at once, whatever the mass
};

class RigidBody : public Component {
public:
    float mass = 1;            // kg, above 0
    float drag = 0;            // per second: speed decays as e^(-drag * t); 0 keeps it
    float angularDrag = 0.05f; // per second, as drag, for spin
    bool useGravity = true;
    bool isKinematic = false;    // moved only by its transform; pushes dynamic bodies, is not pushed
    bool freezeRotation = false; // never turns
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false; // world axes
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false; // world axes

    // ---- motion ----
    Vec3 velocity() const; // world units per second at the centre of mass
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const; // radians per second about world axes
    void setAngularVelocity(Vec3 velocity);
    // Pushes at the centre of mass; the mode says how `force` is read. Kinematic bodies ignore it.
    void addForce(Vec3 force, PushMode mode = PushMode::Force);
    void addTorque(Vec3 torque, PushMode mode = PushMode::Force); // about world axes

    // The body's pose as simulated (the object's, for a body not in the world).
    Vec3 position() const;
    Quat rotation() const;
    // Places a dynamic body at once; a kinematic one travels there during the next step.
    void moveTo(Vec3 position);
    void turnTo(Quat rotation);

    // ---- sleep: a body at rest stops being simulated until something touches or pushes it ----
    bool asleep() const;
    void putToSleep();
    void wake();

private:
    void onEnable() override;
    void onDisable() override;

    friend struct physics_detail::World;
    physics_detail::Entry* entry_ = nullptr; // set while the body is in the world
};

} // namespace engine
