// The enemy bullet: it homes onto the player wherever he goes and hurts only him.

#include "actors/enemies_test_support.h"
#include "ballistics/player_health.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/character_body.h"

namespace {

using enemies_testing::EnemiesTest;
using engine::Vec3;

// Flies one bullet at a player running sideways, with an untagged box in its way, and checks step
// length, flight time and damage. bulletHit is set beforehand so that its clearing by the new
// bullet can be seen.
TEST_F(EnemiesTest, AnEnemyBulletFollowsThePlayerUntilItTouchesHimAndTakesFive) {
    enter(7);
    auto* body = player->addComponent<engine::CharacterBody>();
    body->radius = 0.35f;
    body->height = 1.4f;
    body->center = {0, 0.7f, 0};
    engine::BoxCollider* crossing = mover("Crossing", {0, 0.5f, 10}); // in the way, tagged otherwise
    frames(1);
    EnemyBullet::bulletHit = true;
    engine::SceneObject& made = testing_support::the(e->scenes().instantiate(
        "Bullets/EnemyBullet", Vec3(0, 1.5f, 30), engine::math::lookRotation({0, 0, -1})));
    const float speed = testing_support::the(made.getComponent<EnemyBullet>()).bulletSpeed;
    // Held as a Ref so that the loop can ask whether the bullet still exists.
    engine::Ref<engine::SceneObject> bullet = &made;
    int flown = 0;
    for (; flown < 600 && bullet && !bullet->isDestroying(); ++flown) {
        // The player runs sideways; the crossing box slides to and fro in the bullet's way.
        player->transform().setPosition(player->transform().position() + Vec3(4.0f / 60, 0, 0));
        // Alternates between x 0 and 1, so the box moves on each pass.
        crossing->transform().setPosition({static_cast<float>(flown % 2), 0.5f, 10});
        const Vec3 before = bullet->transform().position();
        frames(1);
        if (!bullet || bullet->isDestroying()) break;
        // At 50 units a second a frame covers at most 0.833; the small margin absorbs rounding.
        EXPECT_LE(engine::math::distance(before, bullet->transform().position()), speed / 60 + 1e-3f);
        if (flown == 1) {
            EXPECT_FALSE(EnemyBullet::bulletHit) << "cleared by a new bullet";
        }
    }
    EXPECT_FALSE(bullet && !bullet->isDestroying()) << "it reached the player";
    // 30 units at 50 a second take 36 frames; the 0.9 lowers the bound to 32.4, as contact comes
    // before the centres meet.
    EXPECT_GT(flown, 30 / speed * 60 * 0.9f) << "at its own speed";
    EXPECT_TRUE(EnemyBullet::bulletHit);
    // Exactly one hit: 100 less 5.
    EXPECT_EQ(PlayerHealth::health, 95);
    EXPECT_GT(player->transform().position().x, 1) << "the player had moved on";
}

} // namespace
