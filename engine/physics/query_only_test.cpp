#include "engine/physics/physics_test_support.h"
#include "engine/physics/physics_world.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

using engine::PhysicsWorld;
using engine::RayHit;
using engine::Vec3;
using namespace physics_test;

namespace {

// A person as the game builds one: a character body on the root, hit parts on the bones below it.
// The same figure is built twice, one with query-only hit parts and one without, 50 units apart:
// every cast must meet the first exactly as it meets the second.
struct Figure {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* shoulder = nullptr;
    engine::CapsuleCollider* arm = nullptr;
    engine::CapsuleCollider* head = nullptr;
};

Figure figure(engine::Engine& e, const std::string& name, Vec3 at, bool queryOnly) {
    Figure f;
    f.root = place(e, name, at);
    auto* body = f.root->addComponent<engine::CharacterBody>();
    body->radius = 0.3f;
    body->height = 1.8f;
    body->center = Vec3(0, 0.9f, 0);
    f.shoulder = e.createObject(name + "Shoulder");
    f.shoulder->setParent(f.root, false);
    f.shoulder->transform().setLocalPosition(Vec3(-0.2f, 1.4f, 0));
    engine::SceneObject* arm = e.createObject(name + "Arm");
    arm->setParent(f.shoulder, false);
    arm->transform().setLocalPosition(Vec3(-0.1f, 0, 0));
    f.arm = arm->addComponent<engine::CapsuleCollider>();
    f.arm->radius = 0.05f;
    f.arm->height = 0.6f;
    f.arm->center = Vec3(0, -0.3f, 0);
    f.arm->queryOnly = queryOnly;
    engine::SceneObject* head = e.createObject(name + "Head");
    head->setParent(f.root, false);
    head->transform().setLocalPosition(Vec3(0, 1.7f, 0));
    f.head = head->addComponent<engine::CapsuleCollider>();
    f.head->radius = 0.11f;
    f.head->height = 0.26f;
    f.head->queryOnly = queryOnly;
    return f;
}

constexpr Vec3 Apart(50, 0, 0);

struct QueryOnlyTest : PhysicsFixture {
    Figure person = figure(*e, "Person", Vec3(0), true);
    Figure twin = figure(*e, "Twin", Apart, false);
    engine::BoxCollider* floor = ground(*e);

    // Moves both as walking and animation would: the root steps on, the arm swings, the head turns.
    void move(int frame) {
        const float t = 0.1f * static_cast<float>(frame);
        for (Figure* f : {&person, &twin}) {
            const Vec3 base = f == &twin ? Apart : Vec3(0);
            f->root->transform().setPosition(base + Vec3(0, 0, 0.05f * static_cast<float>(frame)));
            f->shoulder->transform().setLocalRotation(glm::angleAxis(std::sin(t), Vec3(1, 0, 0)));
            f->head->transform().setLocalRotation(glm::angleAxis(0.5f * std::sin(t), Vec3(0, 1, 0)));
        }
    }

    // A cast from in front of the figure and of its twin meets both the same way.
    void expectSameRay(Vec3 from, Vec3 direction, const std::string& what) {
        RayHit a, b;
        const bool hitA = world.castRay(from, direction, a, 20);
        const bool hitB = world.castRay(from + Apart, direction, b, 20);
        ASSERT_EQ(hitA, hitB) << what;
        if (!hitA) return;
        // PersonArm and TwinArm, Person and Twin.
        EXPECT_EQ(a.object->name().substr(6), b.object->name().substr(4)) << what;
        EXPECT_NEAR(a.distance, b.distance, 1e-4f) << what;
    }
};

// Ways the world catches up with a move: the next frame (its steps and its first cast), a pose
// refresh asked for within the frame, or the step alone.
enum class CatchUp { NextFrame, RefreshPoses, Step };

struct QueryOnlyCatchUp : QueryOnlyTest, ::testing::WithParamInterface<CatchUp> {
    void catchUp() {
        switch (GetParam()) {
        case CatchUp::NextFrame:
            testing_support::runFrames(*e, 1);
            break;
        case CatchUp::RefreshPoses:
            world.refreshPoses();
            break;
        case CatchUp::Step:
            world.stepWorld(1.0f / 60);
            break;
        }
    }
};

TEST_P(QueryOnlyCatchUp, CastsMeetMovedLimbsExactlyWhereTheyNowAre) {
    testing_support::runFrames(*e, 1);
    for (int frame = 1; frame <= 30; ++frame) {
        move(frame);
        catchUp();
        const float z = 0.05f * static_cast<float>(frame);
        const std::string at = "frame " + std::to_string(frame);
        // Across the arm's swing, through the head, and beside where the arm was a frame before.
        for (float y = 0.9f; y <= 1.45f; y += 0.05f)
            expectSameRay(Vec3(-0.3f, y, z - 3), Vec3(0, 0, 1), at + " arm at y " + std::to_string(y));
        expectSameRay(Vec3(-3, 1.78f, z), Vec3(1, 0, 0), at + " head");
        // A sphere swept at the head from above, and one across the arm's path.
        RayHit a, b;
        ASSERT_EQ(world.castSphere(Vec3(0, 4, z), 0.05f, Vec3(0, -1, 0), a, 10),
                  world.castSphere(Vec3(0, 4, z) + Apart, 0.05f, Vec3(0, -1, 0), b, 10));
        EXPECT_NEAR(a.distance, b.distance, 1e-4f) << at;
        EXPECT_EQ(a.collider, person.head) << at;
        ASSERT_EQ(world.castSphere(Vec3(-0.3f, 1.1f, z - 3), 0.03f, Vec3(0, 0, 1), a, 10),
                  world.castSphere(Vec3(-0.3f, 1.1f, z - 3) + Apart, 0.03f, Vec3(0, 0, 1), b, 10))
            << at;
        EXPECT_NEAR(a.distance, b.distance, 1e-4f) << at;
    }
}

INSTANTIATE_TEST_SUITE_P(QueryOnly, QueryOnlyCatchUp,
                         ::testing::Values(CatchUp::NextFrame, CatchUp::RefreshPoses, CatchUp::Step));

// Every hit along a ray through both heads at once, above the character bodies.
TEST_F(QueryOnlyTest, CastRayAllMeetsEveryLimbOnTheWay) {
    testing_support::runFrames(*e, 1);
    move(7);
    testing_support::runFrames(*e, 1);
    const Vec3 head = person.head->transform().position();
    const std::vector<RayHit> hits = world.castRayAll(head + Vec3(-5, 0.12f, 0), Vec3(1, 0, 0), 100);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, person.head);
    EXPECT_EQ(hits[1].collider, twin.head);
    EXPECT_NEAR(hits[1].distance - hits[0].distance, 50, 1e-3f);
}

// Another walker's capsule is stopped by a query-only arm just as by an ordinary one.
TEST_F(QueryOnlyTest, CharacterSweepsMeetQueryOnlyLimbs) {
    testing_support::runFrames(*e, 1);
    person.shoulder->transform().setLocalRotation(glm::angleAxis(-1.5f, Vec3(1, 0, 0))); // arm held out in +z
    twin.shoulder->transform().setLocalRotation(glm::angleAxis(-1.5f, Vec3(1, 0, 0)));
    testing_support::runFrames(*e, 1);
    float stopped[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Vec3 base = i ? Apart : Vec3(0);
        engine::SceneObject* walker = place(*e, "Walker" + std::to_string(i), base + Vec3(-0.3f, 0.05f, 3));
        auto* body = walker->addComponent<engine::CharacterBody>();
        body->radius = 0.2f;
        body->height = 1.8f;
        body->center = Vec3(0, 0.9f, 0);
        world.refreshPoses();
        body->move(Vec3(0, 0, -3));
        stopped[i] = walker->transform().position().z;
    }
    EXPECT_GT(stopped[0], 0.55f); // held by the arm, well before the body's capsule
    EXPECT_NEAR(stopped[0], stopped[1], 1e-4f);
}

// Query-only parts meet no trigger: the person's character body still does.
struct Entries : engine::Component {
    std::vector<std::string> seen;
    void onTriggerEnter(engine::Collider& other) override { seen.push_back(other.object().name()); }
};

TEST_F(QueryOnlyTest, TriggersHearOfTheCharacterBodyOnly) {
    engine::BoxCollider* zone = box(*e, "Zone", Vec3(0, 1, 5), Vec3(2, 4, 1));
    zone->isTrigger = true;
    auto* entries = zone->object().addComponent<Entries>();
    testing_support::runFrames(*e, 1);
    for (int frame = 1; frame <= 100; ++frame) {
        move(frame);
        testing_support::runFrames(*e, 1);
    }
    EXPECT_EQ(entries->seen, std::vector<std::string>{"Person"});
}

} // namespace
