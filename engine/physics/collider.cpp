/*
 * Hands colliders to the physics world as they are enabled and takes them out as they are
 * disabled. The world decides which entry holds each shape, and body() reads the answer from
 * there; the registrations name the fields of each kind.
 */
#include "engine/physics/collider.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

// Null also for a newly enabled collider until the world has given it an entry.
RigidBody* Collider::body() const {
    return home_ ? home_->body : nullptr;
}

void Collider::onEnable() {
    PhysicsWorld::of(engine()).internals().addCollider(*this);
}

void Collider::onDisable() {
    // The world is looked up here and may be null, in which case there is nothing to leave.
    if (PhysicsWorld* world = engine().module<PhysicsWorld>()) world->internals().removeCollider(*this);
}

REGISTER_COMPONENT(Collider,
                   FIELD(isTrigger),
                   FIELD(center),
                   FIELD(queryOnly));
REGISTER_COMPONENT(BoxCollider,
                   BASE(Collider),
                   FIELD(size));
REGISTER_COMPONENT(SphereCollider,
                   BASE(Collider),
                   FIELD(radius));
REGISTER_COMPONENT(CapsuleCollider,
                   BASE(Collider),
                   FIELD(radius),
                   FIELD(height),
                   FIELD(direction));
REGISTER_COMPONENT(MeshCollider,
                   BASE(Collider));

} // namespace engine
