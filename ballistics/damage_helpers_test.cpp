// The small damage helpers: the trigger-hit health, the ragdoll's first push, its look-at mark
// and the practice target that stands up again.

#include "ballistics/as_ragdoll_replace.h"
#include "ballistics/dummy_target.h"
#include "ballistics/enemy_health.h"
#include "ballistics/ragdoll_force.h"
#include "engine/physics/physics_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using physics_test::box;
using physics_test::place;

constexpr double Step = 0.02; // one physics step per frame

TEST(EnemyHealth, OnlyBulletsHurtAndTheLastHitDestroysAndCounts) {
    auto e = testing_support::makeTestEngine();
    BoxCollider* zone = box(*e, "Enemy", Vec3(0), Vec3(2));
    zone->isTrigger = true;
    auto* health = zone->object().addComponent<EnemyHealth>();
    health->hitPoints = 20;
    // The count is static and never cleared, so the test measures against its value here, not
    // against zero.
    const int counted = EnemyHealth::counter;
    // Each enters the trigger from outside, one after the other.
    auto enter = [&](const char* name, const char* tag) {
        // A new object five units off for each call, so nothing touches the trigger until it is
        // moved.
        auto* c = place(*e, name, Vec3(0, 0, -5))->addComponent<SphereCollider>();
        c->radius = 0.1f;
        c->object().setTag(tag);
        // One step outside first: the jump to the centre is then an entry and not a collider that
        // began inside.
        testing_support::runFrames(*e, 1, Step);
        c->transform().setPosition(Vec3(0));
        testing_support::runFrames(*e, 2, Step);
        e->destroy(c->object());
    };

    // The tag test in onTriggerEnter turns the stone away before any hit points are taken.
    enter("Stone", "Untagged");
    EXPECT_FLOAT_EQ(health->hitPoints, 20);
    // 20 less the default damage of 10 leaves 10, which is above zero, so the counter must not
    // move yet.
    enter("Bullet 1", "Bullet");
    EXPECT_FLOAT_EQ(health->hitPoints, 10);
    EXPECT_TRUE(e->log().contains("10"));
    EXPECT_EQ(EnemyHealth::counter, counted);
    // 10 less 10 is 0, and none left is death. `health` goes with its object, so the checks below
    // use only the statics and a lookup by name.
    enter("Bullet 2", "Bullet");
    EXPECT_EQ(EnemyHealth::counter, counted + 1);
    EXPECT_TRUE(EnemyHealth::dead);
    EXPECT_EQ(e->find("Enemy"), nullptr);
}

TEST(RagdollForce, EveryBodyOfTheRagdollStartsWithTheVelocity) {
    auto e = testing_support::makeTestEngine();
    SceneObject* ragdoll = e->createObject("Ragdoll");
    SceneObject* torso = e->createObject("Torso", ragdoll);
    // The arm hangs from the torso, not from the ragdoll, so the velocity has to reach the whole
    // tree and not just the direct children.
    SceneObject* arm = e->createObject("Arm", torso);
    for (SceneObject* part : {torso, arm}) {
        part->addComponent<SphereCollider>()->radius = 0.2f;
        part->addComponent<RigidBody>()->useGravity = false;
    }
    // One unit apart, more than the two radii of 0.2 together, so the spheres do not overlap and
    // push each other off the expected velocity.
    arm->transform().setLocalPosition({1, 0, 0});
    ragdoll->addComponent<RagdollForce>()->startingVelocity = {3, 0, 1};
    testing_support::runFrames(*e, 1, Step);
    for (SceneObject* part : {torso, arm}) {
        SCOPED_TRACE(part->name());
        const Vec3 v = part->getComponent<RigidBody>()->velocity();
        EXPECT_NEAR(v.x, 3, 1e-3f);
        EXPECT_NEAR(v.z, 1, 1e-3f);
    }
}

TEST(AS_RagdollReplace, LooksAtTheRootUnlessToldOtherwise) {
    auto e = testing_support::makeTestEngine();
    SceneObject* root = e->createObject("Ragdoll");
    SceneObject* spine = e->createObject("Spine", root);
    SceneObject* head = e->createObject("Head", spine);
    // Two levels below the root, so a mark set to the parent (the spine) would not pass for the
    // root.
    auto* plain = head->addComponent<AS_RagdollReplace>();
    auto* told = spine->addComponent<AS_RagdollReplace>();
    told->LootAtObject = head;
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(plain->LootAtObject.get(), root);
    EXPECT_EQ(told->LootAtObject.get(), head);
}

// A target without physics at `stand`, watched by a DummyTarget on a separate object; the tests
// tip it by writing its transform.
class DummyTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = e->createObject("Dummy");
        target->transform().setPosition(stand);
        dummy = e->createObject("Keeper")->addComponent<DummyTarget>();
        dummy->Target = target;
        // Runs onStart, which records the standing pose. A test that tipped the target before this
        // frame would have the tilt recorded as upright.
        frames(1);
    }
    void frames(int n) { testing_support::runFrames(*e, n); }
    void knockOver() { target->transform().setRotation(math::angleAxis(80, math::Right)); }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    const Vec3 stand{2, 0, 50};
    SceneObject* target = nullptr;
    DummyTarget* dummy = nullptr;
};

TEST_F(DummyTargetTest, StandsUpFiveSecondsAfterItWasKnockedOver) {
    frames(30);
    // 0.2 degrees is under the half degree that counts as a hit.
    target->transform().setRotation(math::angleAxis(0.2f, math::Right)); // settling on its stand
    frames(1);
    EXPECT_FALSE(dummy->hited);
    knockOver();
    // Only the turn is detected; the shift is there to show that the position is restored as well.
    target->transform().setPosition({2, 0.3f, 51});
    frames(1);
    EXPECT_TRUE(dummy->hited);
    frames(295); // 4.92 s
    EXPECT_TRUE(dummy->hited);
    // 305 frames after the hit are 5.08 s, just past the wait.
    frames(10);
    EXPECT_FALSE(dummy->hited);
    EXPECT_EQ(target->transform().position(), stand);
    EXPECT_LT(math::angle(target->transform().rotation(), Quat(1, 0, 0, 0)), 0.01f);
}

// The wait is five seconds times the time scale: one second of game time in slow motion at 0.2.
TEST_F(DummyTargetTest, InSlowMotionAtAFifthItStandsUpAfterOneSecondOfGameTime) {
    e->time().setScale(0.2f);
    knockOver();
    frames(1);
    ASSERT_TRUE(dummy->hited);
    const double hit = e->time().now();
    // The limit of 3 s ends the loop if the target never stands up, so the test fails instead of
    // hanging.
    while (dummy->hited && e->time().now() - hit < 3)
        frames(1);
    EXPECT_FALSE(dummy->hited);
    EXPECT_NEAR(e->time().now() - hit, 1, 0.01);
}

TEST_F(DummyTargetTest, AKnockedOverBodyStandsAgainAtRest) {
    auto* body = target->addComponent<RigidBody>();
    target->addComponent<BoxCollider>();
    body->useGravity = false;
    frames(1);
    // Fast enough to be noticed at once: even a hundredth of a second at 4 radians a second is 2.3
    // degrees.
    body->setAngularVelocity({4, 0, 0});
    body->setVelocity({0, 0, 6});
    frames(1);
    ASSERT_TRUE(dummy->hited);
    // 320 frames are 5.33 s, past the wait of five.
    frames(320);
    EXPECT_FALSE(dummy->hited);
    EXPECT_LT(glm::length(body->velocity()), 1e-3f);
    EXPECT_LT(glm::length(body->angularVelocity()), 1e-3f);
    // Another half second, in which any velocity left over would show as drift away from `stand`.
    frames(30);
    EXPECT_LT(glm::length(target->transform().position() - stand), 1e-3f);
}

} // namespace
