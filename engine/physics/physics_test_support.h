/*
 * Builds scene objects with a collider, and a body where asked, directly in a test's engine. The
 * physics world only queues new colliders and bodies and makes their shapes at its next step or
 * refresh, so a test may still set fields such as isTrigger on the returned component before
 * running a frame.
 */
#pragma once
// Small builders for the physics tests: objects with one collider, placed in world space.

#include "engine/core/engine.h"
#include "engine/core/mesh_shape.h"
#include "engine/physics/character_body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace physics_test {

using engine::Vec3;

// A quiet engine and its physics world.
struct PhysicsFixture : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    // Must stay declared after e: members initialise in order, and this one dereferences the
    // engine.
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(*e);
};

inline engine::SceneObject* place(engine::Engine& e, const std::string& name, Vec3 position, int layer = 0) {
    engine::SceneObject* o = e.createObject(name);
    o->transform().setPosition(position);
    o->setLayer(layer);
    return o;
}

inline engine::BoxCollider* box(engine::Engine& e, const std::string& name, Vec3 position, Vec3 size,
                                int layer = 0) {
    auto* c = place(e, name, position, layer)->addComponent<engine::BoxCollider>();
    c->size = size;
    return c;
}

inline engine::CapsuleCollider* capsule(engine::Engine& e, const std::string& name, Vec3 position,
                                        float radius, float height, int layer = 0) {
    auto* c = place(e, name, position, layer)->addComponent<engine::CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    return c;
}

inline engine::RigidBody* dynamicBox(engine::Engine& e, const std::string& name, Vec3 position,
                                     Vec3 size = Vec3(1), float mass = 1) {
    engine::SceneObject* o = place(e, name, position);
    o->addComponent<engine::BoxCollider>()->size = size;
    auto* b = o->addComponent<engine::RigidBody>();
    // Must be finite and above 0; otherwise a non-kinematic body logs a failure and is simulated
    // at 1 kg.
    b->mass = mass;
    return b;
}

// A wide slab whose top is at y = 0.
inline engine::BoxCollider* ground(engine::Engine& e) {
    // No RigidBody, so it stays fixed. Centre -0.5 plus half the height of 1 puts the top at 0; a
    // unit box rests with its centre at 0.5.
    return box(e, "Ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100));
}

} // namespace physics_test
