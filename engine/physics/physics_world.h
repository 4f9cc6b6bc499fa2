#pragma once
// The physics world of an engine: one simulation that holds every enabled body and collider of
// the loaded scenes. It steps once per engine physics step with that step's length, writes the
// bodies' poses back to their objects, then hands out trigger entries and contact begins.
//
//     PhysicsWorld& world = PhysicsWorld::of(engine);
//     RayHit hit;
//     if (world.castRay(muzzle, aim, hit, 800)) hit.object->message("Hit");
//
// Its contents follow the components: a collider or body joins when it is enabled on an active
// object and leaves when disabled or destroyed. Nothing here needs calling by hand.

#include "engine/core/engine_module.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Engine;

namespace physics_detail {
struct World;
}

class PhysicsWorld : public EngineModule {
public:
    static constexpr float MaxCastDistance = 100000; // world units; longer casts are cut here

    // The engine's world, added to the engine the first time it is asked for.
    static PhysicsWorld& of(Engine& engine);

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    Vec3 gravity() const;          // world units per second squared; (0, -9.81, 0) at first
    void setGravity(Vec3 gravity); // applies to every body that uses gravity, sleeping or not

    // ---- casts ----
    // Directions need not be unit length; a zero direction hits nothing. Colliders whose object's
    // layer is outside layerMask are passed through, and so are triggers unless included.

    // The nearest hit within maxDistance, if any.
    bool castRay(Vec3 origin, Vec3 direction, RayHit& hit, float maxDistance = MaxCastDistance,
                 std::uint32_t layerMask = layers::DefaultCastMask,
                 TriggerHits triggers = TriggerHits::Ignore);
    // Every hit within maxDistance, nearest first.
    std::vector<RayHit> castRayAll(Vec3 origin, Vec3 direction, float maxDistance = MaxCastDistance,
                                   std::uint32_t layerMask = layers::DefaultCastMask,
                                   TriggerHits triggers = TriggerHits::Ignore);
    // The same into `hits`, which is cleared first: once it has grown, casts allocate nothing.
    void castRayAll(std::vector<RayHit>& hits, Vec3 origin, Vec3 direction,
                    float maxDistance = MaxCastDistance, std::uint32_t layerMask = layers::DefaultCastMask,
                    TriggerHits triggers = TriggerHits::Ignore);
    // The nearest thing a sphere of `radius` meets when swept from origin; distance is how far its
    // centre travelled.
    bool castSphere(Vec3 origin, float radius, Vec3 direction, RayHit& hit,
                    float maxDistance = MaxCastDistance, std::uint32_t layerMask = layers::DefaultCastMask,
                    TriggerHits triggers = TriggerHits::Ignore);

    // Brings the world to the objects' transforms now. Each physics step and the first cast of
    // each frame do this already; call it to cast at objects moved earlier in the same frame.
    void refreshPoses();

    // ---- trigger entries found by hand ----
    // Tells the world that `collider` has just entered `trigger`, for movers too fast for the
    // step's own overlap test that find what they crossed with a cast. The entry is handed out with
    // the next step's entries, before those the step finds, to both sides as usual. It counts as
    // the pair touching, so the step reports no second entry while they stay together. False, and
    // nothing reported, when `trigger` is no trigger, either collider is not in the world, or the
    // pair touches already.
    bool reportTriggerEntry(Collider& collider, Collider& trigger);

    // ---- stepping (the engine's module hooks) ----
    void stepWorld(float step) override;
    void afterWorldStep() override;

    float lastStepLength() const; // seconds the simulation advanced in its latest step
    std::int64_t stepCount() const;

    physics_detail::World& internals() { return *world_; } // for the physics components only

private:
    std::unique_ptr<physics_detail::World> world_;
};

} // namespace engine
