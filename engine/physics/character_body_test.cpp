#include "engine/physics/physics_test_support.h"
#include "engine/physics/physics_world.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using engine::CharacterBody;
using engine::Vec3;
using namespace physics_test;

namespace {

constexpr float Step = 0.02f;

struct CharacterTest : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    CharacterBody* walker = nullptr;

    void SetUp() override {
        ground(*e);
        walker = place(*e, "Walker", Vec3(0, 0.5f, 0))->addComponent<CharacterBody>();
        walker->radius = 0.4f;
        walker->height = 1.8f;
        walker->center = Vec3(0, 0.9f, 0);
    }
    // Walks at `velocity` for `seconds`, falling as gravity would pull, one move per step.
    void walk(Vec3 velocity, float seconds) {
        float fall = 0;
        for (int i = 0; i < static_cast<int>(seconds / Step + 0.5f); ++i) {
            fall = walker->isGrounded() ? 0 : fall + 9.81f * Step;
            walker->move((velocity - Vec3(0, fall + 0.5f, 0)) * Step);
            e->frame(Step);
        }
    }
    Vec3 at() const { return walker->transform().position(); }
};

TEST_F(CharacterTest, StandsOnTheGround) {
    walk(Vec3(0), 1);
    EXPECT_TRUE(walker->isGrounded());
    EXPECT_NEAR(at().y, 0, walker->contactGap + 1e-3f);
    walk(Vec3(0), 1);
    EXPECT_NEAR(at().y, 0, walker->contactGap + 1e-3f);
    EXPECT_NEAR(walker->velocity().y, 0, 1e-3f);
}

TEST_F(CharacterTest, SlidesAlongAWall) {
    box(*e, "Wall", Vec3(0, 1, 2), Vec3(20, 2, 1)); // its face at z = 1.5
    walk(Vec3(0), 0.5f);
    walk(Vec3(2, 0, 2), 2);
    EXPECT_NEAR(at().z, 1.5f - walker->radius, walker->contactGap + 0.01f);
    EXPECT_GT(at().x, 3.5f); // kept going along the wall at nearly its full sideways speed
    EXPECT_NEAR(at().y, 0, walker->contactGap + 1e-3f);
    EXPECT_NEAR(walker->velocity().x, 2, 0.05f);
    EXPECT_NEAR(walker->velocity().z, 0, 0.05f);
}

TEST_F(CharacterTest, WalksThroughTheCollidersItsOwnObjectCarries) {
    // A person's limb colliders sit inside its body and move with it; a stranger's do not.
    engine::SceneObject* leg = place(*e, "Leg", Vec3(0, 0.5f, 0.3f));
    leg->setParent(&walker->object());
    leg->addComponent<engine::CapsuleCollider>();
    walk(Vec3(0), 0.5f);
    walk(Vec3(0, 0, 2), 1);
    EXPECT_GT(at().z, 1.9f);
    box(*e, "Post", Vec3(0, 1, 4), Vec3(1, 2, 1)); // a stranger's collider still stops it
    walk(Vec3(0, 0, 2), 2);
    EXPECT_LT(at().z, 3.5f - walker->radius + walker->contactGap + 0.01f);
}

struct StepCase {
    float height;
    bool climbed;
};

class StepTest : public CharacterTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsOnlyLedgesUpToItsStepOffset) {
    const float h = GetParam().height;
    box(*e, "Ledge", Vec3(0, h / 2, 3), Vec3(4, h, 2)); // from z = 2 to 4
    walk(Vec3(0), 0.5f);
    walk(Vec3(0, 0, 2), 2);
    if (GetParam().climbed) {
        EXPECT_NEAR(at().y, h, walker->contactGap + 2e-3f);
        EXPECT_GT(at().z, 2.5f);
        EXPECT_TRUE(walker->isGrounded());
    } else {
        EXPECT_NEAR(at().y, 0, walker->contactGap + 1e-3f);
        EXPECT_NEAR(at().z, 2 - walker->radius, walker->contactGap + 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Character, StepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.3f, true}, StepCase{0.45f, false},
                                           StepCase{1.0f, false}));

// Walking head-on into an obstacle stops the capsule at its surface, whatever the obstacle's
// shape (boxes are met by the world's own sweep, other shapes by Bullet's cast) and turn.
struct Obstacle {
    const char* what;
    float surfaceZ; // where its face toward the walker is, at the walker's height
};

class ObstacleTest : public CharacterTest, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(ObstacleTest, StopsAtTheSurfaceOfWhatItWalksInto) {
    const std::string what = GetParam().what;
    if (what == "turned box") {
        engine::BoxCollider* wall = box(*e, "Wall", Vec3(0, 1, 3), Vec3(4, 2, 1)); // 4 along z once turned
        wall->transform().setRotation(engine::math::fromEuler(Vec3(0, 90, 0)));
    } else if (what == "sphere") {
        place(*e, "Ball", Vec3(0, 0.9f, 3))->addComponent<engine::SphereCollider>()->radius = 1;
    } else {
        capsule(*e, "Pillar", Vec3(0, 1.5f, 3), 0.5f, 3);
    }
    walk(Vec3(0), 0.5f);
    walk(Vec3(0, 0, 2), 2);
    EXPECT_NEAR(at().z, GetParam().surfaceZ - walker->radius, walker->contactGap + 0.01f);
    EXPECT_NEAR(at().x, 0, 0.01f);
    EXPECT_NEAR(at().y, 0, walker->contactGap + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Character, ObstacleTest,
                         ::testing::Values(Obstacle{"turned box", 1}, Obstacle{"sphere", 2},
                                           Obstacle{"capsule", 2.5f}),
                         [](const auto& param) {
                             std::string name = param.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(CharacterTest, TriggersAndCastsMeetIt) {
    engine::BoxCollider* zone = box(*e, "Zone", Vec3(0, 1, 3), Vec3(2, 2, 1));
    zone->isTrigger = true;
    struct Counter : engine::Component {
        int entries = 0;
        void onTriggerEnter(engine::Collider&) override { ++entries; }
    };
    Counter* counter = zone->object().addComponent<Counter>();
    walk(Vec3(0, 0, 2), 2);
    EXPECT_EQ(counter->entries, 1);
    EXPECT_GT(at().z, 3.5f); // a trigger blocks nothing

    engine::RayHit hit;
    ASSERT_TRUE(engine::PhysicsWorld::of(*e).castRay(at() + Vec3(0, 1, -5), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, walker);
    EXPECT_NEAR(hit.distance, 5 - walker->radius, 1e-3f);
}

} // namespace
