// Gunmen who close in and shoot, and the counter-sniper's one volley.

#include "actors/attackers.h"
#include "actors/attackers_sniper.h"
#include "actors/enemies_test_support.h"
#include "actors/mover.h"
#include "engine/nav/nav_agent.h"
#include "rifle/mission_escapes.h"

#include <array>

namespace {

using enemies_testing::EnemiesTest;
using engine::Vec3;

// Fixture for the gunman tests. Each test picks a scene with enter() and then calls place(), whose
// closing frame lets the components start before the test changes or checks them.
struct GunmanTest : EnemiesTest {
    engine::SceneObject* man = nullptr;
    Attackers* gunman = nullptr;

    // A gunman far from the player at the origin, with a walker, started.
    void place() {
        man = model("Gunman", {0, 0, 200});
        man->addComponent<engine::NavAgent>();
        man->addComponent<Mover>();
        gunman = man->addComponent<Attackers>();
        gunman->enemy = man;
        gunman->rayCastEmitter = man->findChild("Muzzle");
        gunman->bullet = {"Bullets/EnemyBullet"};
        gunman->fireRate = 0.5f;
        frames(1);
    }
};

TEST_F(GunmanTest, StartDrawsAShootingDistanceAndFindsThePlayer) {
    enter(7);
    // The flag is static and can carry over from earlier play, so it is raised here to make the
    // last check show that the start clears it.
    Attackers::attack = true;
    place();
    EXPECT_EQ(gunman->Target.get(), player);
    EXPECT_GE(gunman->distanceToShoot, 28);
    EXPECT_LE(gunman->distanceToShoot, 32);
    EXPECT_FALSE(Attackers::attack) << "far away, and reset at start";
}

// Within reach it fires on the next frame, then every fireRate; beyond it runs on, its walker on.
TEST_F(GunmanTest, FiresWithinReachAndRunsOnBeyondIt) {
    struct Case {
        float distance, distanceToShoot;
        bool fires;
        const char* clip;
    };
    // At 30 units a reach of 31 is enough to shoot; at 32 units a reach of 28 is not, so the man
    // keeps running.
    for (const Case& c : {Case{30, 31, true, "FireGun"}, Case{32, 28, false, "RunForward"}}) {
        SCOPED_TRACE(c.distance);
        enter(7);
        place();
        // Set after place(), because the start draws its own distance and would replace this one.
        gunman->distanceToShoot = c.distanceToShoot;
        man->transform().setPosition({0, 0, c.distance});
        std::vector<int> shots; // frames in which a bullet left
        // A fireRate of 0.5 s is 30 frames, so shots fall near frames 2, 32 and 62; 70 frames hold
        // three and end well before a fourth near 92.
        for (int frame = 1; frame <= 70; ++frame) {
            const std::size_t before = bullets();
            frames(1);
            if (bullets() > before) shots.push_back(frame);
            // The subtraction is unsigned, so a net loss of bullets within the frame would wrap to
            // a huge number and fail here too.
            EXPECT_LE(bullets() - before, 1u);
        }
        EXPECT_EQ(Attackers::attack, c.fires);
        EXPECT_TRUE(animationOf(man).isPlaying(c.clip));
        EXPECT_EQ(testing_support::the(man->getComponent<engine::NavAgent>()).enabled(), !c.fires)
            << "the walker stands while the gunman shoots";
        if (!c.fires) {
            EXPECT_TRUE(shots.empty());
            continue;
        }
        // An ASSERT, since the lines below index three shots and must not run with fewer.
        ASSERT_EQ(shots.size(), 3u);
        EXPECT_EQ(shots[0], 2) << "the frame after it came within reach";
        EXPECT_NEAR(shots[1] - shots[0], 30, 1);
        EXPECT_NEAR(shots[2] - shots[1], 30, 1);
        const engine::SceneObject* bullet = e->findComponents<EnemyBullet>()[0]->object().parent();
        EXPECT_EQ(bullet, nullptr) << "a bullet is a scene root of its own";
    }
}

// The score needed depends on the scene: at index 10 a score of 100 wins and 90 does not, at 13 it
// takes more than 190, and at 7 not even 1000 wins.
TEST_F(GunmanTest, TheKillScoreRaisesTheWinWhereTheBuildIndexSaysSo) {
    struct Case {
        int buildIndex, score;
        bool wins;
    };
    const std::array<Case, 8> cases{{
        {10, 100, true},
        {10, 90, false},
        {12, 30, true},
        {13, 190, false},
        {13, 200, true},
        {15, 100, true},
        {19, 100, true},
        {7, 1000, false},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buildIndex);
        enter(c.buildIndex);
        place();
        // place() runs a frame of its own, so the flag is cleared and the score set after it; the
        // result then comes from the single frame below.
        GuiScript::completed = false;
        General::score = c.score;
        frames(1);
        EXPECT_EQ(GuiScript::completed, c.wins) << c.score;
    }
}

TEST_F(GunmanTest, AtBuildIndexFourteenTheWalkerIsHeld) {
    enter(14);
    place();
    EXPECT_FALSE(testing_support::the(man->getComponent<Mover>()).enabled());
    // Both have to be off: a Mover still enabled would switch the agent on again in any frame
    // without an attack.
    EXPECT_FALSE(testing_support::the(man->getComponent<engine::NavAgent>()).enabled());
}

// Fixture for the counter-sniper. The script sits on the post together with the trigger volume and
// reaches the man through its enemy field.
struct SniperTest : EnemiesTest {
    engine::SceneObject* post = nullptr;
    engine::SceneObject* man = nullptr;
    AttackersSniper* sniper = nullptr;

    // A trigger volume 10 on a side round a sniper 25 units from the player, started.
    void place() {
        post = e->createObject("SniperPost");
        post->transform().setPosition({0, 0, 25});
        auto* volume = post->addComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->size = {10, 10, 10};
        man = model("Sniper", {0, 0, 25}, post);
        man->addComponent<engine::CapsuleCollider>(); // its own body stands in the volume
        sniper = post->addComponent<AttackersSniper>();
        sniper->enemy = man;
        sniper->rayCastEmitter = man->findChild("Muzzle");
        sniper->bullet = {"Bullets/EnemyBullet"};
        frames(1);
    }
    // Something walks into the volume and out again.
    void passThrough(engine::BoxCollider* walker) {
        // Half-unit steps with a frame after each keep the walker from jumping over the volume,
        // which spans x from -5 to 5; the walk begins and ends well outside it.
        for (float x = -12; x <= 12; x += 0.5f) {
            walker->transform().setPosition({x, 1, 25});
            frames(1);
        }
    }
};

TEST_F(SniperTest, OneVolleyPerSceneAndTheLossThreeSecondsLater) {
    enter(6);
    MissionEscapes::AttackersSniper = true;
    place();
    EXPECT_EQ(AttackersSniper::Instance, sniper);
    EXPECT_TRUE(AttackersSniper::hitplayer);
    EXPECT_FALSE(AttackersSniper::escape) << "reset at start";
    frames(10);
    EXPECT_EQ(bullets(), 0u) << "its own body does not set it off";

    engine::BoxCollider* walker = mover("Walker", {-12, 1, 25});
    frames(1);
    // At most 30 steps of 0.5 take the walker from x -12 to 3, well inside the volume; the limit
    // ends the loop even if no bullet ever comes.
    for (int i = 0; i < 30 && bullets() == 0; ++i) {
        walker->transform().setPosition(walker->transform().position() + Vec3(0.5f, 0, 0));
        frames(1);
    }
    // The loop stopped at the first frame with bullets, so the full count here means the whole
    // volley left in one frame.
    ASSERT_EQ(bullets(), static_cast<std::size_t>(AttackersSniper::VolleyBullets));
    EXPECT_TRUE(AttackersSniper::escape);
    EXPECT_TRUE(MissionEscapes::AttackersSniper);
    EXPECT_FALSE(AttackersSniper::hitplayer);
    EXPECT_TRUE(sniper->fire);
    EXPECT_TRUE(AttackersSniper::attack) << "the player stands 25 units off";
    EXPECT_TRUE(animationOf(man).isPlaying("FireGun"));

    // The two runs bracket the three seconds: nothing after 2.9 s, one report by 3.1 s.
    run(2.9f);
    EXPECT_EQ(lossReports(), 0);
    run(0.2f);
    EXPECT_EQ(lossReports(), 1);

    // The player is 25 units off, so a reach of 20 no longer covers him and the next entry has to
    // drop the attack flag.
    sniper->distanceToShoot = 20;
    // The walker still stands in the volume; the first pass sets it back to x -12, so it leaves
    // and then enters afresh.
    passThrough(walker);
    passThrough(walker);
    EXPECT_EQ(bullets(), static_cast<std::size_t>(AttackersSniper::VolleyBullets)) << "no second volley";
    EXPECT_FALSE(AttackersSniper::attack) << "a later entry still updates the attack";
    // Longer than the three-second delay, so a second loss set off by the later entries would have
    // shown up by now.
    run(4);
    EXPECT_EQ(lossReports(), 1);
}

} // namespace
