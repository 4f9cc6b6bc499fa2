// The rifle's bullet sets off the trigger volumes its path crosses: once each, however thin,
// not past what spends it, and without pushing what its own trigger passes.

#include "ballistics/ballistics_test_support.h"
#include "ballistics/enemy_health.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec3;
using range::Range;

// What entered its object's colliders, by the entering object's name.
struct Entries : engine::Component {
    std::vector<std::string> names;
    void onTriggerEnter(engine::Collider& other) override { names.push_back(other.object().name()); }
};

constexpr float Thin = 0.05f; // world units

struct VolumesTest : Range {
    // A trigger slab across the line of fire, `thickness` deep, at `z`.
    Entries* volume(const std::string& name, float z, float thickness = Thin) {
        engine::BoxCollider* c = box(name, Vec3(0, 0, z), Vec3(4, 4, thickness));
        c->isTrigger = true;
        return c->object().addComponent<Entries>();
    }
    void frames(int n) { testing_support::runFrames(*e, n); }
};

struct VolumeCase {
    const char* name;
    float muzzleVelocity;
    float volumeAt; // z of a thin volume
    float wallAt;   // z of a thin wall in front of or behind it; 0 for none
    int entries;
};

struct VolumeTest : VolumesTest, ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, TheShotEntersTheVolumeOnceUnlessSpentBefore) {
    const VolumeCase& c = GetParam();
    Entries* v = volume("Volume", c.volumeAt);
    if (c.wallAt > 0) box("Wall", Vec3(0, 0, c.wallAt), Vec3(4, 4, 0.2f));
    AS_Bullet* bullet = fire(Vec3(0), Vec3(0, 0, 1));
    bullet->MuzzleVelocity = c.muzzleVelocity;
    Entries* own = bullet->object().addComponent<Entries>();
    frames(60);

    EXPECT_EQ(v->names, std::vector<std::string>(static_cast<std::size_t>(c.entries), "SniperBullet"));
    EXPECT_EQ(own->names, std::vector<std::string>(static_cast<std::size_t>(c.entries), "Volume"))
        << "both sides hear of it";
    EXPECT_EQ(bullet->destroyed, c.wallAt > 0);
}

// A full-speed step is about 16 units; a slow bullet's 2-unit sweeps overlap five times over.
INSTANTIATE_TEST_SUITE_P(Shots, VolumeTest,
                         ::testing::Values(VolumeCase{"ThinVolumeAtFullSpeed", 790, 100, 0, 1},
                                           VolumeCase{"VolumeJustBeforeAWall", 790, 100, 101, 1},
                                           VolumeCase{"WallJustBeforeTheVolume", 790, 100, 99.5f, 0},
                                           VolumeCase{"WallFarBeforeTheVolume", 790, 150, 60, 0},
                                           VolumeCase{"VolumeBeforeAWallBothWithinTheFirstSweep", 790, 8, 12,
                                                      1},
                                           VolumeCase{"SlowBulletWhoseSweepsOverlap", 20, 10, 0, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(VolumesTest, EachShotThroughAnEnemyHealthVolumeTakesItsDamage) {
    engine::BoxCollider* c = box("Target", Vec3(0, 0, 80), Vec3(1, 2, 1));
    c->isTrigger = true;
    auto* health = c->object().addComponent<EnemyHealth>();
    health->damage = 10;
    health->hitPoints = 15;
    const int deaths = EnemyHealth::counter;

    fire(Vec3(0), Vec3(0, 0, 1));
    frames(30);
    EXPECT_FLOAT_EQ(health->hitPoints, 5);
    EXPECT_EQ(EnemyHealth::counter, deaths);

    fire(Vec3(0), Vec3(0, 0, 1));
    frames(30);
    EXPECT_EQ(EnemyHealth::counter, deaths + 1);
    EXPECT_TRUE(EnemyHealth::dead);
    EXPECT_EQ(e->find("Target"), nullptr);
}

TEST_F(VolumesTest, ABodyAlongsideThePathIsNotPushed) {
    // A loose plank a hundredth of a unit beside the line of fire: the bullet's own trigger
    // overlaps it after several steps, and the ray passes it by.
    engine::SceneObject* plank = box("Plank", Vec3(0.51f, 0, 100), Vec3(1, 1, 100))->object().root();
    auto* body = plank->addComponent<engine::RigidBody>();
    body->useGravity = false;
    Entries* met = plank->addComponent<Entries>();
    frames(1);
    const Vec3 at = plank->transform().position();

    AS_Bullet* bullet = fire(Vec3(0), Vec3(0, 0, 1));
    frames(30);
    EXPECT_FALSE(met->names.empty()) << "the bullet's trigger met the plank";
    EXPECT_FALSE(bullet->destroyed);
    EXPECT_EQ(plank->transform().position(), at);
    EXPECT_EQ(body->velocity(), Vec3(0));
}

} // namespace
