/*
 * Hands each joint to the physics world while it is enabled and lists the joint types' settings
 * for registration; the world does the joining.
 */
#include "engine/physics/joint.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

void Joint::onEnable() {
    PhysicsWorld::of(engine()).internals().addJoint(*this);
}

void Joint::onDisable() {
    // Unlike onEnable, allows for there being no physics world, when there is nothing to leave.
    if (PhysicsWorld* world = engine().module<PhysicsWorld>()) world->internals().removeJoint(*this);
}

// Settings only: joined_, link_ and pendingAt_ are the world's running state.
REGISTER_COMPONENT(Joint,
                   FIELD(connectedBody),
                   FIELD(anchor),
                   FIELD(axis),
                   FIELD(connectedCollide));
// Joint's four fields are not repeated here.
REGISTER_COMPONENT(HingeJoint,
                   BASE(Joint),
                   FIELD(limited),
                   FIELD(minAngle),
                   FIELD(maxAngle));
REGISTER_COMPONENT(ConeTwistJoint,
                   BASE(Joint),
                   FIELD(coneAngle1),
                   FIELD(coneAngle2),
                   FIELD(twistAngle));

} // namespace engine
