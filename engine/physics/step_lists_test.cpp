// What a physics step visits: only bodies that may be awake, kinematic bodies and what was moved
// by hand. Sleeping bodies and fixed colliders are in none of the step's lists, and come back
// into them the moment anything moves or pushes them.

#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/physics_test_support.h"

#include <gtest/gtest.h>

using engine::RigidBody;
using engine::Vec3;
using namespace physics_test;

namespace {

struct StepLists : PhysicsFixture {
    engine::physics_detail::World& inside = world.internals();
    // Everything a step visits besides Bullet itself.
    std::size_t visited() const {
        return inside.awake.size() + inside.kinematic.size() + inside.moved.size();
    }
};

TEST_F(StepLists, ARestingHeapAndFixedCollidersCostTheStepNothing) {
    ground(*e);
    std::vector<engine::BoxCollider*> posts;
    for (int i = 0; i < 20; ++i)
        posts.push_back(box(*e, "Post" + std::to_string(i), Vec3(static_cast<float>(i) * 3 - 30, 1, 10),
                            Vec3(0.5f, 2, 0.5f)));
    std::vector<RigidBody*> crates;
    for (int i = 0; i < 12; ++i)
        crates.push_back(
            dynamicBox(*e, "Crate" + std::to_string(i),
                       Vec3(static_cast<float>(i % 4) * 1.1f, 0.5f + static_cast<float>(i / 4), 0)));
    testing_support::runFrames(*e, 30);
    EXPECT_EQ(inside.awake.size(), crates.size());
    testing_support::runFrames(*e, 300); // the heap comes to rest and falls asleep
    for (RigidBody* b : crates)
        ASSERT_TRUE(b->asleep()) << b->object().name();
    EXPECT_EQ(visited(), 0u);
    EXPECT_TRUE(inside.stepped.empty()); // the last step wrote nothing back

    // A sleeping crate moved by hand is placed there and woken.
    RigidBody* top = crates.back();
    const Vec3 lifted = top->transform().position() + Vec3(0, 3, 0);
    top->transform().setPosition(lifted);
    EXPECT_EQ(inside.moved.size(), 1u);
    testing_support::runFrames(*e, 2); // at least one step
    EXPECT_FALSE(top->asleep());
    EXPECT_NEAR(top->transform().position().y, lifted.y, 0.1f);
    EXPECT_GE(inside.awake.size(), 1u); // with the crates it lay on, which lost its weight
    EXPECT_LE(inside.awake.size(), crates.size());

    // A fixed post moved by hand follows its transform from then on; the others stay unvisited.
    posts[3]->transform().setPosition(Vec3(0, 1, 5));
    testing_support::runFrames(*e, 2);
    engine::RayHit hit;
    ASSERT_TRUE(world.castRay(Vec3(0, 1, 8), Vec3(0, 0, -1), hit, 5));
    EXPECT_EQ(hit.collider, posts[3]);
    EXPECT_EQ(inside.moved.size(), 0u);
}

TEST_F(StepLists, BodiesLeaveFromAnywhereAndTheRestFlyOn) {
    ground(*e);
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 8; ++i)
        bodies.push_back(dynamicBox(*e, "Box" + std::to_string(i), Vec3(static_cast<float>(i) * 2, 5, 0)));
    testing_support::runFrames(*e, 5);
    // From the middle, the front and the end of every list.
    for (int gone : {3, 0, 7}) {
        e->destroy(bodies[static_cast<std::size_t>(gone)]->object());
        bodies[static_cast<std::size_t>(gone)] = nullptr;
    }
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(inside.entries.size(), 6u); // the ground and five boxes
    for (std::size_t i = 0; i < inside.entries.size(); ++i)
        EXPECT_EQ(inside.entries[i]->slot, static_cast<int>(i));
    for (RigidBody* b : bodies)
        if (b) {
            const float before = b->transform().position().y;
            testing_support::runFrames(*e, 5);
            EXPECT_LT(b->transform().position().y, before) << b->object().name(); // still falling
        }
    EXPECT_TRUE(e->log().captured().empty());
}

} // namespace
