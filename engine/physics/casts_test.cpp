/*
 * Checks ray and sphere casts against small scenes whose hit distances can be worked out by hand.
 * Most tests place colliders in the fixture's engine, cast along an axis and compare the nearest
 * hit or the sorted list; the layer mask cases run one test body over a table, each with its own
 * engine. Colliders are also moved, scaled and disabled, to check that a cast meets them as they
 * now are. After a collider has moved, a frame or refreshPoses comes before the next cast.
 */
#include "engine/physics/physics_test_support.h"
#include "engine/physics/physics_world.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using engine::PhysicsWorld;
using engine::RayHit;
using engine::Vec3;
using namespace physics_test;

namespace {

using CastsTest = PhysicsFixture;

// A standing figure: a head capsule above a body capsule, on the cast layer the game shoots at.
TEST_F(CastsTest, AllHitsThroughHeadAndBodyComeNearestFirst) {
    capsule(*e, "Body", Vec3(0, 1.0f, 0), 0.3f, 1.4f, 9);  // y from 0.3 to 1.7
    capsule(*e, "Head", Vec3(0, 1.9f, 0), 0.15f, 0.3f, 9); // y from 1.75 to 2.05
    // Straight down through the top of both.
    std::vector<RayHit> hits = world.castRayAll(Vec3(0, 10, 0), Vec3(0, -1, 0), 20);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "Head");
    EXPECT_NEAR(hits[0].distance, 10 - 2.05f, 1e-3f);
    EXPECT_NEAR(hits[0].point.y, 2.05f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-3f);
    EXPECT_EQ(hits[1].object->name(), "Body");
    EXPECT_NEAR(hits[1].distance, 10 - 1.7f, 1e-3f);
    EXPECT_EQ(hits[1].collider->object().name(), "Body");
    EXPECT_EQ(hits[1].body, nullptr);

    // From below the order turns round.
    hits = world.castRayAll(Vec3(0, -5, 0), Vec3(0, 1, 0), 20);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object->name(), "Body");
    EXPECT_NEAR(hits[0].distance, 5.3f, 1e-3f);
    EXPECT_EQ(hits[1].object->name(), "Head");

    RayHit nearest;
    // Distance is in world units, not in multiples of the direction given: with a length of 3 the
    // latter would be 2.65.
    ASSERT_TRUE(world.castRay(Vec3(0, 10, 0), Vec3(0, -3, 0), nearest)); // direction need not be unit
    EXPECT_EQ(nearest.object->name(), "Head");
    EXPECT_NEAR(nearest.distance, 10 - 2.05f, 1e-3f);
    EXPECT_FALSE(world.castRay(Vec3(0, 10, 0), Vec3(0, -1, 0), nearest, 7.9f)); // stops short of the head
    // A zero direction cannot be made unit length, so the cast reports no hit.
    EXPECT_FALSE(world.castRay(Vec3(0, 10, 0), Vec3(0, 0, 0), nearest));
}

TEST_F(CastsTest, FillingTheCallersListReplacesWhatItHeld) {
    box(*e, "Wall", Vec3(0, 0, 5), Vec3(4, 4, 1));
    // Three stale hits, which must not survive either call: the first finds one, the second finds
    // nothing.
    std::vector<RayHit> hits(3);
    world.castRayAll(hits, Vec3(0, 0, 0), Vec3(0, 0, 1));
    ASSERT_EQ(hits.size(), 1u);
    // The wall is 1 deep around z = 5, so its near face is at 4.5.
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    world.castRayAll(hits, Vec3(0, 0, 0), Vec3(0, 0, -1));
    EXPECT_TRUE(hits.empty());
}

struct MaskCase {
    const char* name;
    int layer;
    std::uint32_t mask;
    bool hit;
};

class LayerMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(LayerMask, DecidesWhatACastMeets) {
    // This suite does not use the physics fixture, so it makes its own engine for each case.
    auto e = testing_support::makeTestEngine();
    box(*e, "Target", Vec3(0, 0, 5), Vec3(1), GetParam().layer);
    RayHit hit;
    EXPECT_EQ(PhysicsWorld::of(*e).castRay(Vec3(0), Vec3(0, 0, 1), hit, 100, GetParam().mask),
              GetParam().hit);
    std::vector<RayHit> all = PhysicsWorld::of(*e).castRayAll(Vec3(0), Vec3(0, 0, 1), 100, GetParam().mask);
    EXPECT_EQ(all.size(), GetParam().hit ? 1u : 0u);
}

using engine::layers::bit;
using engine::layers::DefaultCastMask;

// Each row holds a name, the target's layer, the mask and whether a hit is expected. Layer 31
// tries the top bit of the 32-bit mask, DefaultCastMask leaves out layer 2, and with bits 8 and 9
// set a target on layer 8 shows that one matching bit is enough.
INSTANTIATE_TEST_SUITE_P(Casts, LayerMask,
                         ::testing::Values(MaskCase{"DefaultMeetsLayer0", 0, DefaultCastMask, true},
                                           MaskCase{"DefaultMeetsLayer9", 9, DefaultCastMask, true},
                                           MaskCase{"DefaultMeetsLayer31", 31, DefaultCastMask, true},
                                           MaskCase{"DefaultPassesLayer2", 2, DefaultCastMask, false},
                                           MaskCase{"AskingForLayer2MeetsIt", 2, bit(2), true},
                                           MaskCase{"OneLayerOnly", 9, bit(9), true},
                                           MaskCase{"OtherLayerOnly", 9, bit(8), false},
                                           MaskCase{"TwoLayers", 8, bit(8) | bit(9), true},
                                           MaskCase{"NothingMeetsNothing", 0, 0u, false},
                                           MaskCase{"EverythingMeetsLayer31", 31, engine::layers::All, true}),
                         [](const ::testing::TestParamInfo<MaskCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(CastsTest, TriggersAreMetOnlyWhenAskedFor) {
    // The zone fills z = 2 to 4 and the wall 7 to 9, so the zone is met first whenever triggers
    // count.
    box(*e, "Zone", Vec3(0, 0, 3), Vec3(2))->isTrigger = true;
    box(*e, "Wall", Vec3(0, 0, 8), Vec3(2));
    RayHit hit;
    ASSERT_TRUE(world.castRay(Vec3(0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.object->name(), "Wall");
    ASSERT_TRUE(
        world.castRay(Vec3(0), Vec3(0, 0, 1), hit, 100, DefaultCastMask, engine::TriggerHits::Include));
    EXPECT_EQ(hit.object->name(), "Zone");
    EXPECT_EQ(world.castRayAll(Vec3(0), Vec3(0, 0, 1)).size(), 1u);
    EXPECT_EQ(
        world.castRayAll(Vec3(0), Vec3(0, 0, 1), 100, DefaultCastMask, engine::TriggerHits::Include).size(),
        2u);
    ASSERT_TRUE(world.castSphere(Vec3(0), 0.5f, Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.object->name(), "Wall");
    // Distance is the travel of the ball's centre: 7 less the radius of 0.5.
    EXPECT_NEAR(hit.distance, 6.5f, 2e-2f); // the ball's front touches the wall's face at z = 7
}

TEST_F(CastsTest, ColliderMovedByItsTransformIsMetWhereItNowIs) {
    engine::CapsuleCollider* arm = capsule(*e, "Arm", Vec3(0, 1, 5), 0.1f, 0.6f);
    RayHit hit;
    ASSERT_TRUE(world.castRay(Vec3(0, 1, 0), Vec3(0, 0, 1), hit));

    // Moved as an animation would move a bone, after the frame's physics steps.
    arm->transform().setPosition(Vec3(3, 1, 5));
    testing_support::runFrames(*e, 1);
    EXPECT_FALSE(world.castRay(Vec3(0, 1, 0), Vec3(0, 0, 1), hit));
    ASSERT_TRUE(world.castRay(Vec3(3, 1, 0), Vec3(0, 0, 1), hit));
    // The arm's centre at z = 5, less its radius of 0.1.
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);

    // Within one frame the world takes the move in when asked to.
    arm->transform().setPosition(Vec3(-3, 1, 5));
    world.refreshPoses();
    ASSERT_TRUE(world.castRay(Vec3(-3, 1, 0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, arm);
}

// A walker's limb moves a little each frame, turning too, mostly within the bounds the world
// keeps for it: a cast still meets its surface where it now is, not where it was.
TEST_F(CastsTest, ColliderMovedALittleEachFrameIsMetAtItsExactSurface) {
    engine::CapsuleCollider* arm = capsule(*e, "Arm", Vec3(0, 1, 5), 0.1f, 0.6f);
    RayHit hit;
    for (int frame = 1; frame <= 40; ++frame) {
        // Over 40 frames the arm drifts 1.2 units sideways and turns 0.4 radians.
        const float x = 0.03f * static_cast<float>(frame);
        // The turn is about the cast's own axis through the arm's centre, so the distance stays
        // 4.9. Even at the full tilt a ray 0.12 to the side is about 0.11 from the arm's axis,
        // still outside its radius.
        arm->transform().setPositionAndRotation(
            Vec3(x, 1, 5), glm::angleAxis(0.01f * static_cast<float>(frame), Vec3(0, 0, 1)));
        testing_support::runFrames(*e, 1);
        ASSERT_TRUE(world.castRay(Vec3(x, 1, 0), Vec3(0, 0, 1), hit)) << frame;
        EXPECT_NEAR(hit.distance, 4.9f, 1e-3f) << frame;
        // 12 cm to the side of its axis misses it (radius 10 cm), though it would have met the
        // arm where it stood a frame before.
        EXPECT_FALSE(world.castRay(Vec3(x - 0.12f, 1, 0), Vec3(0, 0, 1), hit)) << frame;
    }
}

TEST_F(CastsTest, ScaleAndCentreShapeTheCollider) {
    engine::BoxCollider* crate = box(*e, "Crate", Vec3(0, 0, 10), Vec3(1));
    crate->center = Vec3(0, 0, -1);
    crate->transform().setLocalScale(Vec3(2, 2, 2)); // centre and size both double
    RayHit hit;
    ASSERT_TRUE(world.castRay(Vec3(0), Vec3(0, 0, 1), hit));
    // The centre offset doubles to -2 and puts the box at z = 8; its size doubles to 2, so the
    // near face is at 7.
    EXPECT_NEAR(hit.distance, 10 - 2 - 1, 1e-3f);
}

TEST_F(CastsTest, DisabledCollidersAreNotMet) {
    engine::BoxCollider* wall = box(*e, "Wall", Vec3(0, 0, 5), Vec3(2));
    RayHit hit;
    ASSERT_TRUE(world.castRay(Vec3(0), Vec3(0, 0, 1), hit));
    wall->setEnabled(false);
    EXPECT_FALSE(world.castRay(Vec3(0), Vec3(0, 0, 1), hit));
    wall->setEnabled(true);
    EXPECT_TRUE(world.castRay(Vec3(0), Vec3(0, 0, 1), hit));
    // Switching off the whole object hides its collider too, though the collider itself is still
    // enabled.
    wall->object().setActive(false);
    EXPECT_FALSE(world.castRay(Vec3(0), Vec3(0, 0, 1), hit));
}

TEST_F(CastsTest, MeshColliderUsesTheObjectsTriangles) {
    engine::SceneObject* floor = place(*e, "Floor", Vec3(0, 1, 0));
    auto* mesh = floor->addComponent<engine::MeshShape>();
    mesh->shape = "plane";
    mesh->size = Vec3(10, 0, 10);
    // The collider is given no size of its own: its triangles come from the MeshShape on the same
    // object.
    floor->addComponent<engine::MeshCollider>();
    RayHit hit;
    ASSERT_TRUE(world.castRay(Vec3(2, 5, 2), Vec3(0, -1, 0), hit));
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_NEAR(std::abs(hit.normal.y), 1, 1e-3f);

    // With no MeshShape there are no triangles to use, and the log must say so.
    place(*e, "Bare", Vec3(0))->addComponent<engine::MeshCollider>();
    world.refreshPoses();
    EXPECT_TRUE(e->log().contains("has no MeshShape"));
}

} // namespace
