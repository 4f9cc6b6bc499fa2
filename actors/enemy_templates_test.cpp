// The ready-made enemies as scenes drop them in: a gunman who walks in and shoots, and a
// counter-sniper whose volley is the player's end.

#include "actors/attackers.h"
#include "actors/attackers_sniper.h"
#include "actors/enemies_test_support.h"
#include "actors/mover.h"
#include "ballistics/player_health.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_test_support.h"
#include "engine/nav/navigation.h"
#include "engine/physics/character_body.h"

namespace {

using enemies_testing::EnemiesTest;
using engine::Vec3;

// Plays the ready-made gunman and counter-sniper through whole attacks, from template to lost
// health. Both tests give the player a character body for bullets to touch, then step frames until
// the attack is triggered. Static flags on the attacker classes tell when that happens, and
// PlayerHealth::health shows the result.
struct TemplateTest : EnemiesTest {
    // The player, with the body enemy bullets meet, at `at`.
    void bodyForPlayer(Vec3 at) {
        player->transform().setPosition(at);
        auto* body = player->addComponent<engine::CharacterBody>();
        body->radius = 0.35f;
        body->height = 1.4f;
        body->center = {0, 0.7f, 0};
    }
};

TEST_F(TemplateTest, TheGunmanWalksInStopsWithinReachAndHisBulletsHurt) {
    // A long street of 100 units, its mesh baked, the destination at the player's end.
    data.write("scenes/Level5.json",
               nav_test::Json{{"objects", {nav_test::floorEntry("Street", {0, 0, 0}, 10, 100)}}}.dump());
    // The first entry puts the floor in the scene to bake from; the second, below, starts afresh
    // with the mesh saved on disk.
    enter(7);
    std::string error;
    ASSERT_TRUE(engine::Navigation::of(*e).saveBake(data.path() / "navmesh" / "Level5.navmesh", error))
        << error;
    enter(7);
    bodyForPlayer({0, 0, -48});
    e->createObject("Goal")->setTag("destination");
    e->findWithTag("destination")->transform().setPosition({0, 0, -45});
    engine::SceneObject& man = testing_support::the(
        e->scenes().instantiate("Actors/AttackingGunman", Vec3(0, 0, 45), engine::Quat(1, 0, 0, 0)));
    Attackers& gunman = testing_support::the(man.getComponent<Attackers>());
    EXPECT_EQ(testing_support::the(gunman.rayCastEmitter).name(), "Muzzle");
    frames(1);
    // Read after a frame has run, because onStart draws the distance at random.
    const float reach = gunman.distanceToShoot;

    // The two start 93 units apart, so the gunman has some 61 to 65 to walk; the loop gives up
    // after 40 seconds' worth of frames.
    for (int i = 0; i < 60 * 40 && !Attackers::attack; ++i)
        frames(1);
    ASSERT_TRUE(Attackers::attack) << "it came within reach";
    EXPECT_NEAR(gunman.distance, reach, 0.2f);
    EXPECT_EQ(bullets(), 0u);
    const Vec3 stood = man.transform().position();
    const Vec3 toPlayer = engine::math::normalizedOrZero(player->transform().position() - stood);
    // A dot product above 0.9 means within about 26 degrees of the player.
    EXPECT_GT(engine::math::dot(man.transform().forward(), toPlayer), 0.9f) << "facing the player";

    run(5);
    EXPECT_LT(engine::math::distance(man.transform().position(), stood), 0.3f) << "it stands to shoot";
    EXPECT_TRUE(testing_support::the(man.getComponent<engine::Animation>()).isPlaying("FireGun"));
    const float lost = 100 - PlayerHealth::health;
    // At least two bullets have landed; the next check holds the loss to whole bullets of 5.
    EXPECT_GE(lost, 10);
    EXPECT_EQ(static_cast<int>(lost) % EnemyBullet::Damage, 0);
}

TEST_F(TemplateTest, TheCounterSnipersVolleyKillsThePlayer) {
    enter(6);
    bodyForPlayer({0, 10, 0});
    testing_support::the(
        e->scenes().instantiate("Actors/CounterSniper", Vec3(0, 0, 120), engine::Quat(1, 0, 0, 0)));
    engine::BoxCollider* car = mover("Car", {-30, 1, 120});
    // Lets the sniper start while the car is still 30 units to the side.
    frames(1);
    ASSERT_TRUE(AttackersSniper::Instance);
    // Slides the car in by half a unit a frame, at most 60 steps, until hitplayer turns false.
    for (float x = -30; x < 0 && AttackersSniper::hitplayer; x += 0.5f) {
        car->transform().setPosition({x, 1, 120});
        frames(1);
    }
    EXPECT_FALSE(AttackersSniper::hitplayer);
    // Time for the volley to arrive: about 120 units at the default bullet speed of 50 take 2.4
    // seconds.
    run(4);
    // An exact match, so each bullet of the volley has to land once.
    EXPECT_EQ(PlayerHealth::health, 100 - AttackersSniper::VolleyBullets * EnemyBullet::Damage);
    EXPECT_EQ(bullets(), 0u);
    EXPECT_GE(lossReports(), 2) << "the player's health, then the sniper itself";
}

} // namespace
