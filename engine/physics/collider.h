#pragma once
// Colliders: the shapes that bodies are made of and that casts, triggers and contacts meet.
//
// A collider under an enabled RigidBody (on the body's object or below it, down to the next
// object with a body of its own) is part of that body's shape. Any other collider is fixed in
// the world, until its object's transform moves: from then on it follows the transform every
// physics step, pushing bodies out of its way (animated bones, doors, mover scripts).
// Triggers and mesh colliders always stand on their own, never inside a body's shape.
//
// Casts and callbacks see the collider's object: its layer, its tag, its components. The
// object's world scale applies to the shape. Shape fields and scale are read when the world next
// takes in a newly enabled collider (its next step or cast); disable and enable it to apply a
// later change.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/mesh_data.h"

namespace engine {

class RigidBody;

namespace physics_detail {
struct Entry;
struct World;
} // namespace physics_detail

class Collider : public Component {
public:
    bool isTrigger = false; // met by casts that ask for it and reports entries; blocks nothing
    Vec3 center{0, 0, 0};   // the shape's centre in the object's local space, world units before scale
    // Met by casts and character sweeps only: no contacts, no trigger entries. A lone solid
    // collider so marked is not followed every step; the world brings it to its transform just
    // before a cast whose path can reach it (hit parts on an animated person's bones). Ignored
    // in a body's shape, on triggers, mesh colliders and characters.
    bool queryOnly = false;

    // The body whose shape holds this collider, or null.
    RigidBody* body() const;

    // What each kind of collider is, for the world to build it from.
    struct Shape {
        enum class Kind { Box, Sphere, Capsule, Mesh } kind = Kind::Box;
        Vec3 size{1, 1, 1};  // box edges, world units before scale
        float radius = 0.5f; // sphere and capsule
        float height = 2;    // capsule, end to end
        int direction = 1;   // capsule axis: 0 X, 1 Y, 2 Z
    };
    virtual Shape shape() const = 0;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend struct physics_detail::World;
    physics_detail::Entry* home_ = nullptr; // the world entry holding this shape, set by the world
    physics_detail::Entry* lone_ = nullptr; // its own entry when it stands alone
    bool joined_ = false;                   // in the world: enabled on an active object
    int pendingAt_ = -1;                    // place in the world's list of colliders to home
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1}; // edge lengths, world units before scale
    Shape shape() const override { return {.kind = Shape::Kind::Box, .size = size}; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f; // world units before scale; the largest scale axis applies
    Shape shape() const override { return {.kind = Shape::Kind::Sphere, .radius = radius}; }
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;      // world units before scale
    float height = 2;         // end to end along the axis, world units before scale; at least 2 * radius
    Axis direction = Axis::Y; // the long axis
    Shape shape() const override {
        return {.kind = Shape::Kind::Capsule,
                .radius = radius,
                .height = height,
                .direction = static_cast<int>(direction)};
    }
};

// The triangles of the object's MeshShape, fixed or moved with its transform; never part of a body.
class MeshCollider : public Collider {
public:
    Shape shape() const override { return {.kind = Shape::Kind::Mesh}; }
};

} // namespace engine
