/*
 * Bodies are collected once, at start, so one added to the tree later is not given this velocity.
 */
#include "ballistics/ragdoll_force.h"

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

REGISTER_COMPONENT(RagdollForce,
                   FIELD(startingVelocity));

void RagdollForce::onStart() {
    for (engine::RigidBody* body : object().getComponentsInTree<engine::RigidBody>())
        body->setVelocity(startingVelocity);
}
