#pragma once
// What the physics world reports: the hits of ray and sphere casts, and the contact a body makes
// when it starts touching something. Pointers in them are good for the frame they came in.

#include "engine/core/math.h"

#include <cstdint>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

// Layers are the objects' own (SceneObject::layer, 0..31); casts take a mask of them.
namespace layers {
inline constexpr int IgnoreCasts = 2; // objects on this layer are left out of casts by default
inline constexpr std::uint32_t All = 0xffffffffu;
inline constexpr std::uint32_t DefaultCastMask = All & ~(1u << IgnoreCasts);
constexpr std::uint32_t bit(int layer) {
    return 1u << layer;
}
} // namespace layers

// Whether a cast stops at trigger colliders.
enum class TriggerHits { Ignore, Include };

struct RayHit {
    Vec3 point{0};                 // world position of the hit
    Vec3 normal{0};                // unit surface normal there, facing the cast
    float distance = 0;            // world units from the cast's origin along its direction
    Collider* collider = nullptr;  // never null in a reported hit
    SceneObject* object = nullptr; // the collider's object
    RigidBody* body = nullptr;     // the body whose shape holds the collider; null when it has none
};

// Handed to onCollision on each side of a pair that starts touching; "other" is the far side.
struct Collision {
    Collider* collider = nullptr; // the other side's collider
    RigidBody* body = nullptr;    // the other side's body; null for colliders without one
    Vec3 point{0};                // world position of the deepest contact point
    Vec3 normal{0};               // unit, world, pointing from the other side toward this one
    Vec3 relativeVelocity{0};     // this side's velocity minus the other's as the step began,
                                  // world units per second
};

} // namespace engine
