/*
 * Builds small scenes, runs them for a set number of frames and checks where the bodies end up,
 * how fast they move and whether they sleep. The fixture tests share the engine `e` and its
 * physics world, and check either the transform, which the step writes back, or the component,
 * which reads Bullet's state. The last test makes its own engines instead, since it compares whole
 * runs by hash. Tolerances leave room for contact slack and for settling.
 */
#include "engine/data/world_hash.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/physics_world.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using engine::PushMode;
using engine::RigidBody;
using engine::Vec3;
using namespace physics_test;

namespace {

using BodyTest = PhysicsFixture;

TEST_F(BodyTest, WorldStepsOnceWithEachFixedStepLength) {
    RigidBody* b = dynamicBox(*e, "Crate", Vec3(0, 100, 0));
    e->time().setFixedStep(0.01f);
    e->frame(0.01);
    EXPECT_EQ(world.stepCount(), 1);
    EXPECT_FLOAT_EQ(world.lastStepLength(), 0.01f);
    // One step from rest with no drag gives 9.81 * 0.01 = 0.0981 downwards; two steps in the frame
    // would double it.
    EXPECT_NEAR(b->velocity().y, -9.81f * 0.01f, 1e-5f);

    // Slow motion: shorter steps, and the fall gains speed by the shorter step.
    e->time().setFixedStep(0.004f);
    // The speed from the first step carries over, so only the gain is compared: 9.81 * 0.004 =
    // 0.03924.
    const float before = b->velocity().y;
    e->frame(0.004);
    EXPECT_EQ(world.stepCount(), 2);
    EXPECT_FLOAT_EQ(world.lastStepLength(), 0.004f);
    EXPECT_NEAR(b->velocity().y - before, -9.81f * 0.004f, 1e-5f);
}

TEST_F(BodyTest, ForceModesPushAsTheirUnitsSay) {
    world.setGravity(Vec3(0));
    EXPECT_EQ(world.gravity(), Vec3(0));
    struct Case {
        PushMode mode;
        float mass;
        Vec3 push;
        Vec3 velocityAfterOneStep;
    };
    const float h = e->time().fixedStep();
    // With a mass of 2, the impulse of 4 gives 4 / 2 = 2 and the force of 100 gives 100 / 2 * h;
    // the other two modes ignore the mass. A mass of 1 would hide the difference.
    const Case cases[] = {
        {PushMode::Impulse, 2, Vec3(4, 0, 0), Vec3(2, 0, 0)},
        {PushMode::VelocityChange, 2, Vec3(4, 0, 0), Vec3(4, 0, 0)},
        {PushMode::Force, 2, Vec3(0, 0, 100), Vec3(0, 0, 50 * h)},
        {PushMode::Acceleration, 2, Vec3(0, 0, 100), Vec3(0, 0, 100 * h)},
    };
    float x = 0;
    for (const Case& c : cases) {
        // Crates from earlier cases stay in the world and keep drifting, so each new one is placed
        // 10 further along X, clear of them.
        RigidBody* b = dynamicBox(*e, "Crate", Vec3(x += 10, 0, 0), Vec3(1), c.mass);
        b->addForce(c.push, c.mode); // right after it was made, before any step
        e->frame(h);
        EXPECT_LT(glm::length(b->velocity() - c.velocityAfterOneStep), 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(BodyTest, ImpulseMovesABodyThatThenRestsOnTheGround) {
    ground(*e);
    RigidBody* b = dynamicBox(*e, "Crate", Vec3(0, 0.5f, 0));
    // Lets the crate settle first, so that the later sideways travel can come only from the
    // impulse.
    testing_support::runFrames(*e, 60);
    EXPECT_NEAR(b->transform().position().x, 0, 1e-3f);
    b->addForce(Vec3(5, 0, 0), PushMode::Impulse);
    testing_support::runFrames(*e, 180);
    EXPECT_GT(b->transform().position().x, 0.5f);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(b->velocity()), 0.05f);
}

// Capsules and boxes meet through a test of the world's own: a limb lying on the ground or on a
// turned crate rests on it at its radius and level, and a plank dropped across two fixed pipes
// rests on them (the pair met the other way round).
TEST_F(BodyTest, CapsulesAndBoxesRestOnEachOther) {
    ground(*e);
    auto limb = [&](const std::string& name, Vec3 at) {
        engine::SceneObject* o = place(*e, name, at);
        auto* c = o->addComponent<engine::CapsuleCollider>();
        c->radius = 0.1f;
        // The height counts both round caps, so the straight part is 0.8 - 2 * 0.1 = 0.6.
        c->height = 0.8f;
        c->direction = engine::Axis::X;
        return o->addComponent<RigidBody>();
    };
    RigidBody* onGround = limb("On the ground", Vec3(0, 0.5f, 0));
    box(*e, "Crate", Vec3(4, 0.5f, 0), Vec3(2, 1, 2))
        ->transform()
        .setRotation(engine::math::fromEuler(Vec3(0, 30, 0)));
    RigidBody* onCrate = limb("On the crate", Vec3(4, 1.5f, 0));
    // The pipes run along X at z = -0.4 and 0.4; the plank reaches 0.6 either way along Z, so it
    // overhangs each by 0.2.
    for (float z : {-0.4f, 0.4f}) {
        engine::CapsuleCollider* pipe = capsule(*e, "Pipe", Vec3(-4, 0.3f, z), 0.1f, 3);
        pipe->direction = engine::Axis::X;
    }
    RigidBody* plank = dynamicBox(*e, "Plank", Vec3(-4, 1, 0), Vec3(1, 0.1f, 1.2f));
    testing_support::runFrames(*e, 180);
    // Heights at rest: the limb's radius, 0.1, above the ground; the crate's top at 1 plus 0.1;
    // and the pipes' top at 0.3 + 0.1 plus half the plank's thickness, 0.05, which makes 0.45.
    for (auto [body, restY] :
         {std::pair{onGround, 0.1f}, std::pair{onCrate, 1.1f}, std::pair{plank, 0.45f}}) {
        SCOPED_TRACE(body->object().name());
        EXPECT_NEAR(body->transform().position().y, restY, 0.01f);
        // Comparing with no rotation at all rules out a limb rolling about its own axis as well as
        // one that tilts.
        EXPECT_LT(engine::math::angle(body->transform().rotation(), engine::Quat(1, 0, 0, 0)), 2.0f);
        EXPECT_LT(glm::length(body->velocity()), 0.05f);
    }
}

TEST_F(BodyTest, FlagsShapeTheMotion) {
    world.setGravity(Vec3(0, -10, 0));
    RigidBody* floating = dynamicBox(*e, "Floating", Vec3(0, 10, 0));
    floating->useGravity = false;
    RigidBody* rail = dynamicBox(*e, "Rail", Vec3(10, 10, 0));
    rail->freezePositionY = true;
    rail->freezeRotation = true;
    RigidBody* held = dynamicBox(*e, "Held", Vec3(20, 10, 0));
    held->isKinematic = true;
    testing_support::runFrames(*e, 30);
    // The Y part of the push must vanish while the X part survives: half a second at 1 unit per
    // second carries the rail about 0.5, above the 10.3 asked for below.
    rail->addForce(Vec3(1, 1, 0), PushMode::VelocityChange);
    rail->addTorque(Vec3(0, 5, 0), PushMode::VelocityChange);
    held->addForce(Vec3(0, 100, 0), PushMode::Impulse);
    testing_support::runFrames(*e, 30);
    EXPECT_NEAR(floating->transform().position().y, 10, 1e-4f);
    EXPECT_NEAR(rail->transform().position().y, 10, 1e-4f);
    EXPECT_GT(rail->transform().position().x, 10.3f);
    EXPECT_LT(engine::math::angle(rail->transform().rotation(), engine::Quat(1, 0, 0, 0)), 0.01f);
    // Compared exactly, because neither gravity nor the impulse may shift a kinematic body at all.
    EXPECT_EQ(held->transform().position(), Vec3(20, 10, 0));

    // Turned on at run time, gravity takes hold of the floating body: asleep by now, it takes the
    // change when woken through its component.
    EXPECT_TRUE(floating->asleep());
    floating->useGravity = true;
    floating->wake();
    testing_support::runFrames(*e, 30);
    // Half a second under a gravity of 10 is a fall of 0.5 * 10 * 0.25 = 1.25, to about 8.75.
    EXPECT_LT(floating->transform().position().y, 9);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
    world.setGravity(Vec3(0));
    RigidBody* pusher = dynamicBox(*e, "Pusher", Vec3(0, 0, 0));
    pusher->isKinematic = true;
    RigidBody* crate = dynamicBox(*e, "Crate", Vec3(2, 0, 0));
    for (int i = 1; i <= 60; ++i) {
        // Each move is followed by one step, so the pusher travels 0.05 at a time. Its face meets
        // the crate's, at 1.5, when its centre reaches 1, on the twentieth move.
        pusher->moveTo(Vec3(0.05f * static_cast<float>(i), 0, 0));
        e->frame(e->time().fixedStep());
    }
    // Reads Bullet's pose rather than the transform just set, so it shows that the simulated body
    // arrived.
    EXPECT_NEAR(pusher->position().x, 3, 1e-4f);
    EXPECT_GT(crate->transform().position().x, 3.9f); // shoved ahead of the pusher's face at 3.5
}

TEST_F(BodyTest, ColliderOnAChildJoinsTheBodysShape) {
    RigidBody* b = place(*e, "Cart", Vec3(0, 5, 0))->addComponent<RigidBody>();
    b->useGravity = false;
    engine::SceneObject* wheel = e->createObject("Wheel", &b->object());
    wheel->transform().setLocalPosition(Vec3(1, 0, 0));
    auto* c = wheel->addComponent<engine::SphereCollider>();
    engine::RayHit hit;
    // The cart has no collider of its own, so the ray can only meet the wheel. No frame has run
    // yet: the query itself must take in the new objects.
    ASSERT_TRUE(world.castRay(Vec3(1, 10, 0), Vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, c);
    EXPECT_EQ(hit.body, b);
    EXPECT_EQ(c->body(), b);
    b->setVelocity(Vec3(0, 0, 1));
    testing_support::runFrames(*e, 60);
    EXPECT_NEAR(wheel->transform().position().z, 1, 0.05f);
    EXPECT_NEAR(wheel->transform().position().x, 1, 1e-3f);

    // Without its body the wheel stays where it was left.
    b->setEnabled(false);
    testing_support::runFrames(*e, 10);
    ASSERT_TRUE(world.castRay(wheel->transform().position() + Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
    // The wheel's collider must still be hit, but now as one that belongs to no body.
    EXPECT_EQ(hit.body, nullptr);
}

TEST_F(BodyTest, ImpossibleMassIsReportedAndReplaced) {
    RigidBody* b = dynamicBox(*e, "Crate", Vec3(0, 5, 0));
    b->mass = -3;
    b->drag = -1;
    testing_support::runFrames(*e, 2);
    EXPECT_TRUE(e->log().contains("mass -3 must be above 0 kg, used 1"));
    EXPECT_TRUE(e->log().contains("drag -1 must be 0 or more"));
    // The fall shows that the body is still simulated with the replacement mass; Bullet treats a
    // mass of 0 as fixed.
    EXPECT_LT(b->transform().position().y, 5);
}

TEST_F(BodyTest, SleepAndWake) {
    ground(*e);
    RigidBody* b = dynamicBox(*e, "Crate", Vec3(0, 0.5f, 0));
    testing_support::runFrames(*e, 240); // resting bodies fall asleep after a couple of seconds
    EXPECT_TRUE(b->asleep());
    // No frame runs from here on, so each call must change the sleep state at once.
    b->wake();
    EXPECT_FALSE(b->asleep());
    b->putToSleep();
    EXPECT_TRUE(b->asleep());
    b->addForce(Vec3(0, 3, 0), PushMode::Impulse);
    EXPECT_FALSE(b->asleep());
}

// A pile of crates dropped in a random heap, with the engine's seed.
std::uint64_t pileHash(std::uint64_t seed) {
    auto e = testing_support::makeTestEngine({.seed = seed});
    ground(*e);
    for (int i = 0; i < 30; ++i) {
        // Layers are 0.6 apart and crates 0.5 high, so none overlap at the start, whatever the
        // random places and turns about Y.
        Vec3 at(e->random().range(-1.5f, 1.5f), 1 + static_cast<float>(i) * 0.6f,
                e->random().range(-1.5f, 1.5f));
        RigidBody* b = dynamicBox(*e, "Crate" + std::to_string(i), at, Vec3(0.5f));
        b->transform().setRotationDegrees(Vec3(0, e->random().range(0.0f, 90.0f), 0));
    }
    // Long enough for the top crate to land: it starts at 1 + 29 * 0.6 = 18.4 and needs under two
    // seconds to fall.
    testing_support::runFrames(*e, 200);
    return engine::worldHash(*e);
}

TEST(BodyDeterminism, SameSeedGivesTheSameWorld) {
    const std::uint64_t first = pileHash(7);
    EXPECT_EQ(pileHash(7), first);
    // Guards the check above, which a hash that ignored the crates would also pass.
    EXPECT_NE(pileHash(8), first);
}

} // namespace
