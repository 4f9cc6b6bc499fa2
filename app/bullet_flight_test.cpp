// Whether the bot's shot is clear: the bullet must meet the target before anyone or anything
// else, and must not fly into a counter-sniper's watch; where to aim at a walker.

#include "actors/attackers_sniper.h"
#include "app/bullet_flight.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

// Down the z axis from the muzzle at the origin: the target 100 units out; what a case puts in
// the way stands 50 out.
struct Range {
    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    SceneObject* target = person("Target", {0, 0, 100});

    SceneObject* person(const char* name, Vec3 at) {
        SceneObject* p = e->createObject(name);
        p->transform().setPosition(at);
        SceneObject* chest = e->createObject("Chest", p);
        auto* body = chest->addComponent<CapsuleCollider>();
        body->radius = 0.3f;
        return p;
    }
    SceneObject* wall(Vec3 at) {
        SceneObject* w = e->createObject("Wall");
        w->transform().setPosition(at);
        w->addComponent<BoxCollider>()->size = {4, 4, 0.5f};
        return w;
    }
    // A counter-sniper's watch volume around `at`, watched by `sniper`.
    void watch(Vec3 at, SceneObject* sniper) {
        SceneObject* v = e->createObject("CounterSniper");
        v->transform().setPosition(at);
        auto* volume = v->addComponent<BoxCollider>();
        volume->isTrigger = true;
        volume->size = {10, 10, 10};
        v->addComponent<AttackersSniper>()->enemy = sniper;
    }
    bool clear(bool leading = false) {
        testing_support::runFrames(*e, 1); // the colliders join the world
        BulletFlight flight(*e, {"Bullets/SniperBullet"});
        return flight.clearShot({0, 0, 0}, {0, 0, 1}, 100 / flight.speed(), *target, leading);
    }
};

TEST(BulletFlight, AShotIsClearOnlyWhenTheTargetIsTheFirstThingItMeets) {
    EXPECT_TRUE(Range().clear());
    {
        Range r;
        r.person("Bystander", {0, 0, 50});
        EXPECT_FALSE(r.clear());
    }
    {
        Range r;
        r.wall({0, 0, 50});
        EXPECT_FALSE(r.clear());
    }
    {
        Range r; // the watch of a counter-sniper who is not the target
        r.watch({0, 0, 50}, r.person("Counter-sniper", {20, 0, 50}));
        EXPECT_FALSE(r.clear());
    }
    {
        Range r; // the target is the counter-sniper himself
        r.watch({0, 0, 100}, r.target);
        EXPECT_TRUE(r.clear());
    }
    {
        Range r; // a walker not yet where the shot meets him: clear while nothing is in the way
        r.target->transform().setPosition({5, 0, 100});
        EXPECT_FALSE(r.clear());
        EXPECT_TRUE(r.clear(true));
        r.wall({0, 0, 50});
        EXPECT_FALSE(r.clear(true));
    }
}

TEST(BulletFlight, AWalkerIsLedByTheBulletsFlight) {
    auto e = testing_support::makeTestEngine();
    BulletFlight flight(*e, {"Bullets/SniperBullet"});
    ASSERT_GT(flight.speed(), 0);
    const Vec3 muzzle{0, 10, 0}, walker{0, 1.5f, 300}, pace{1.5f, 0, 0};
    float seconds = 0;
    const Vec3 aim = flight.aimPoint(muzzle, walker, pace, 1.0f / 60, seconds);
    // The bullet along that line is where the walker is when it gets there.
    const Vec3 met = flight.at(muzzle, math::normalizedOrZero(aim - muzzle), seconds);
    const Vec3 there = walker + pace * (seconds + 1.0f / 60);
    EXPECT_NEAR(math::distance(met, there), 0, 0.01f);
    EXPECT_NEAR(seconds, math::distance(muzzle, walker) / flight.speed(), 0.01f);
}

} // namespace
