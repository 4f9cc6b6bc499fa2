// The street mission played through: it loads cleanly; the first shot sends the courier's two
// gunmen at the hotel, where they stop within range and wear the player down; a shot at a
// passer-by loses, one at the courier wins; the courier reaching the metro loses, and so does the
// counter-sniper's volley when a shot goes near him on the bank roof.

#include "actors/ai_changer.h"
#include "actors/attackers.h"
#include "actors/attackers_sniper.h"
#include "actors/bezier_mover.h"
#include "actors/crowd.h"
#include "actors/enemies.h"
#include "actors/enemy_bullet.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "missions/mission_objective.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"
#include "rifle/player_health_statics.h"
#include "tests/marksman.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace engine;
using testing_support::the;

// Each test gets a fresh engine with the Street scene loaded, the rifle in hand and the mission's
// objective looked up. A failed assertion in SetUp keeps the test body from running, so the bodies
// use `objective` and `hands` without checking them.
class Street : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(e->scenes().loadNow("Street"));
        // Half a second of game time at the default 1/60 s a frame, run before the objective is
        // looked up and the rifle taken.
        testing_support::runFrames(*e, 30);
        objective = e->findComponent<MissionObjective>();
        ASSERT_TRUE(objective && hands.takeRifle(*e));
    }

    // A shot into the fountain's basin, where it hurts no one.
    void fireAShot() {
        hands.aim([] { return Vec3(0, 0.9f, 125); }, 2);
        hands.holder->Shoot();
        // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
        // failed but carries on.
        ASSERT_TRUE(Gun::shot);
    }
    // Takes the smallest `distance` the gunmen hold themselves rather than measuring positions.
    // With no gunman in the scene it returns 1e9, so an upper limit on the result fails instead of
    // passing on nothing.
    float nearestGunman() const {
        float nearest = 1e9f;
        for (Attackers* gunman : e->findComponents<Attackers>())
            nearest = std::min(nearest, gunman->distance);
        return nearest;
    }

    // Declared before `hands` so that it is destroyed after it: the marksman points at objects
    // that live in this engine.
    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
    // Not owned: it points at a component of the loaded scene.
    MissionObjective* objective = nullptr;
};

TEST_F(Street, LoadsWithoutAnError) {
    // EXPECT rather than ASSERT, so one run reports every error line captured during the load and
    // the first thirty frames.
    for (const Log::Line& line : e->log().captured())
        EXPECT_NE(line.level, Log::Level::Error) << line.text;
    ASSERT_TRUE(GuiScript::Instance);
    // Level numbers run two behind the build index: a scene at index 5 is level 3.
    EXPECT_EQ(GuiScript::Instance->currentlevelno, e->scenes().activeBuildIndex() - 2);
}

TEST_F(Street, AHeadShotOnTheCourierWinsIt) {
    SceneObject& courier = the(e->find("People/Courier"));
    ASSERT_TRUE(hands.shootAt(courier, "Hips/Spine/Chest/Neck/Head", 0.08f));
    ASSERT_TRUE(hands.downWithin(courier));
    // The win has to stand as soon as the courier is down; only the panel is given a further 240
    // frames, four seconds, to open.
    EXPECT_TRUE(objective->won());
    EXPECT_FALSE(objective->lost());
    testing_support::runFrames(*e, 60 * 4);
    EXPECT_TRUE(UIManager::Instance().GetPanel("WinPanel")) << "the win panel did not open";
}

TEST_F(Street, TheFirstShotScattersTheCrowdAndSendsTheStallKeepersRunning) {
    const std::vector<Crowd*> crowd = e->findComponents<Crowd>();
    const std::vector<AiChanger*> keepers = e->findComponents<AiChanger>();
    // The loops below would pass without checking anything if these lists were empty, so the least
    // numbers are asserted first.
    ASSERT_GE(crowd.size(), 8u);
    ASSERT_GE(keepers.size(), 4u);
    // Both steps go through `the`, so a person or a mover that is missing ends the test with an
    // exception instead of a null dereference.
    auto moverOf = [](const Ref<SceneObject>& person) -> BezierMover& {
        return the(the(person).getComponent<BezierMover>());
    };
    // Three quiet seconds give the state to compare with: tourists strolling at 0.5 and keepers'
    // movers switched off. Without them, a change that came before the shot would be taken for an
    // answer to it.
    testing_support::runFrames(*e, 60 * 3);
    for (const Crowd* c : crowd)
        EXPECT_FLOAT_EQ(moverOf(c->crowds).speed, 0.5f);
    for (const AiChanger* k : keepers)
        EXPECT_FALSE(moverOf(k->People).enabled()) << "a stall keeper left before the shot";
    fireAShot();
    testing_support::runFrames(*e, 2);
    for (const Crowd* c : crowd)
        EXPECT_FLOAT_EQ(moverOf(c->crowds).speed, 2.5f) << "a tourist did not run at the shot";
    // With the two frames above this makes 67 since the shot, about 1.12 s, just past the second
    // after which the keepers leave.
    testing_support::runFrames(*e, 65); // the keepers' second
    for (const AiChanger* k : keepers) {
        EXPECT_TRUE(moverOf(k->People).enabled()) << "a stall keeper still stands a second after the shot";
        EXPECT_FLOAT_EQ(moverOf(k->People).speed, 2);
    }
}

TEST_F(Street, TheCourierReachingTheMetroLosesIt) {
    SceneObject& courier = the(e->find("People/Courier"));
    const SceneObject& exit = the(e->find("Square/Metro Stairs Down"));
    const float start = math::distance(courier.transform().position(), exit.transform().position());
    // A courier who started beside the stairs would make the escape below prove little.
    EXPECT_GT(start, 100) << "the courier starts too near the metro";
    int frames = 0;
    // No shot is fired here. Stepping a single frame at a time lets `frames` hold the moment of
    // the escape, and the limit of 7200 frames (two minutes) ends the loop if he never arrives.
    for (; frames < 60 * 120 && !Enemies::escape; ++frames)
        testing_support::runFrames(*e, 1);
    ASSERT_TRUE(Enemies::escape) << "the courier did not reach the metro in two minutes";
    // The time the player has: the route at the runner's pace, about a minute and a quarter.
    EXPECT_GT(frames, 60 * 50);
    EXPECT_FALSE(objective->won());
    const SceneObject& failScreen = the(GuiScript::Instance->FailUI);
    // The screen may come some time after the escape, so it is polled for up to 240 frames and the
    // loop ends as soon as it shows.
    for (int i = 0; i < 60 * 4 && !failScreen.activeSelf(); ++i)
        testing_support::runFrames(*e, 1);
    EXPECT_TRUE(objective->lost());
    EXPECT_TRUE(failScreen.activeSelf()) << "no fail screen within 4 s of the escape";
    EXPECT_LT(courier.transform().position().y, -1) << "the courier should be down the stairs, out of sight";
}

TEST_F(Street, TheFirstShotSendsTheGunmenWhoStopInRangeAndWearThePlayerDown) {
    std::vector<Attackers*> gunmen = e->findComponents<Attackers>();
    ASSERT_EQ(gunmen.size(), 2u);
    // Five seconds without a shot, to show that time alone does not set the gunmen off.
    testing_support::runFrames(*e, 60 * 5);
    for (Attackers* gunman : gunmen) {
        EXPECT_FALSE(gunman->enabled()) << "a gunman moved before the shot";
        EXPECT_GT(gunman->transform().position().z, 40) << "a gunman left his corner before the shot";
    }
    EXPECT_EQ(PlayerHealthStatics::health, 100);

    fireAShot();
    testing_support::runFrames(*e, 1); // the objective wakes them
    float start = 0;
    for (Attackers* gunman : gunmen) {
        ASSERT_TRUE(gunman->enabled());
        // Ends as the larger of the two distances to the rifle: 52 and 60 would give 60, so the
        // check after the loop is about the farther gunman.
        start = std::max(start,
                         math::distance(gunman->transform().position(), hands.gun->transform().position()));
    }
    EXPECT_GT(start, 55) << "the gunmen start too near";
    bool bulletSeen = false;
    // Runs until the first loss of health, at most 40 s. Bullets are looked for after every frame
    // because one may be gone again by the time the loop ends.
    for (int i = 0; i < 60 * 40 && PlayerHealthStatics::health >= 100; ++i) {
        testing_support::runFrames(*e, 1);
        bulletSeen = bulletSeen || !e->findComponents<EnemyBullet>().empty();
    }
    EXPECT_LT(PlayerHealthStatics::health, 100) << "no enemy bullet reached the player in 40 s";
    EXPECT_TRUE(bulletSeen);
    // Read right after the first hit, while the gunmen are still about where they fired from.
    EXPECT_LE(nearestGunman(), 33) << "they fire only from within their shooting distance";
    EXPECT_TRUE(Attackers::attack);
    // Goes on from the first hit until `delaytimer` has run out, with two minutes as the limit;
    // health and the verdict are read only then.
    for (int i = 0; i < 60 * 120 && GuiScript::Instance->delaytimer > 0; ++i)
        testing_support::runFrames(*e, 1);
    EXPECT_LE(PlayerHealthStatics::health, 0);
    EXPECT_TRUE(objective->lost()) << "the player shot dead did not lose the mission";
}

TEST_F(Street, AShotNearTheCounterSniperDrawsHisVolley) {
    const SceneObject& sniper = the(e->find("Counter-sniper/Sniper"));
    const SceneObject& player = the(e->find("MissionPlayer/Player"));
    EXPECT_GT(math::distance(sniper.transform().position(), player.transform().position()), 250);
    // The comparison case: a shot into the fountain must leave him quiet for two seconds, or the
    // later shot would prove nothing about nearness.
    fireAShot();
    testing_support::runFrames(*e, 60 * 2);
    EXPECT_FALSE(AttackersSniper::escape) << "a shot into the square went near him";
    // Five units to the side and three up, so the aim passes about 5.8 units from his position
    // (the root of 25 + 9): near him, but not at him.
    const Vec3 overHisShoulder = sniper.transform().position() + Vec3(5, 3, 0);
    hands.aim([&] { return overHisShoulder; }, 2);
    hands.holder->Shoot();
    // Stops on the first frame that shows the flag, so the bullets are counted before further
    // frames can change their number.
    for (int i = 0; i < 60 && !AttackersSniper::escape; ++i)
        testing_support::runFrames(*e, 1);
    ASSERT_TRUE(AttackersSniper::escape) << "the counter-sniper did not answer";
    EXPECT_EQ(e->findComponents<EnemyBullet>().size(),
              static_cast<std::size_t>(AttackersSniper::VolleyBullets));
    const SceneObject& failScreen = the(GuiScript::Instance->FailUI);
    for (int i = 0; i < 60 * 15 && !failScreen.activeSelf(); ++i)
        testing_support::runFrames(*e, 1);
    EXPECT_TRUE(objective->lost());
    EXPECT_TRUE(failScreen.activeSelf()) << "no fail screen after the volley";
}

TEST_F(Street, AShotPoliceOfficerLosesItWithoutScoring) {
    SceneObject& passerBy = the(e->find("People/Officer 0"));
    ASSERT_TRUE(hands.shootAt(passerBy, "Hips/Spine/Chest/Neck/Head", 0.08f));
    ASSERT_TRUE(hands.downWithin(passerBy));
    // Checked before the wait below, straight after the fall, so a score given for the death
    // itself is caught here.
    EXPECT_EQ(General::score, 0) << "an officer's death scored: the referee would call it a win";
    // Waits for `delaytimer` to run out, five seconds at most, before asking for the verdict.
    for (int i = 0; i < 60 * 5 && GuiScript::Instance->delaytimer > 0; ++i)
        testing_support::runFrames(*e, 1);
    EXPECT_TRUE(objective->lost());
    EXPECT_FALSE(objective->won());
    // The same lookup finds the panel after a win, so an empty result here means that none was
    // opened.
    EXPECT_FALSE(UIManager::Instance().GetPanel("WinPanel"));
}

} // namespace
