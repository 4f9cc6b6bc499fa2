// The every-frame scripts: the waves, the ambush, the bullet-distance counter, the later car
// pick-ups, the cars that pull away at the shot, Level5's counter, and whom they want shot.

#include "actors/attackers.h"
#include "actors/mover.h"
#include "ballistics/player_health.h"
#include "engine/nav/nav_agent.h"
#include "engine/widgets/text.h"
#include "missions/ambush.h"
#include "missions/bullet_distance_counter.h"
#include "missions/car_run.h"
#include "missions/convoy.h"
#include "missions/later_pickup.h"
#include "missions/level5.h"
#include "missions/scripts_test_support.h"
#include "missions/wave_spawner.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

using engine::Vec3;
using scripts_testing::ScriptsTest;
using scripts_testing::the;

struct FrameScriptsTest : ScriptsTest {
    void SetUp() override {
        ScriptsTest::SetUp();
        // A killer with a DamageManager and nothing else, so the wave tests run without any
        // attacking behaviour.
        data.write("templates/Test/Killer.json",
                   R"({ "name": "Killer", "components": { "DamageManager": {} } })");
    }
    // Looks for a fragment in all captured lines, so a test can match part of a message and need
    // not know when it was written.
    bool logged(const std::string& part) const {
        const auto& lines = e->log().captured();
        return std::any_of(lines.begin(), lines.end(), [&](const engine::Log::Line& l) {
            return l.text.find(part) != std::string::npos;
        });
    }
};

// Runs frame by frame for `seconds`, noting where each new killer appears and after how many frames.
struct Spawn {
    Vec3 at;
    // Counted from 1 at the first frame of the run, 60 to the second.
    int frame;
};
// Detects a spawn by the growth of the script's target list. This relies on new killers being
// listed last, on at most one arriving per frame and on none leaving during the run: a death and a
// spawn in the same frame would cancel out and go unseen.
template <class Script>
std::vector<Spawn> spawnsOver(FrameScriptsTest& t, const Script& script, float seconds) {
    std::vector<Spawn> spawns;
    // Whole frames are counted, 2760 for 46 s, so no rounding builds up in the loop itself.
    for (int frame = 1; frame <= static_cast<int>(seconds * 60); ++frame) {
        t.frames(1);
        const std::vector<engine::SceneObject*> killers = t.targetsOf(script);
        if (killers.size() > spawns.size()) spawns.push_back({killers.back()->transform().position(), frame});
    }
    return spawns;
}

TEST_F(FrameScriptsTest, WavesComeEveryFiveSecondsAtPointsZeroToSixThenFromOneAgain) {
    enter(12);
    auto* script = point("Waves", {})->addComponent<Level9>();
    script->killers = {"Test/Killer"};
    // Gate i stands at x = 10 * i, so the x at which a killer appears tells which point was used.
    for (int i = 0; i < WaveSpawner::SpawnPoints; ++i)
        script->points.emplace_back(point("Gate" + std::to_string(i), {10.0f * i, 0, 50}));
    // 46 s hold nine spawns, at 5 to 45 s. That is enough to pass point 6 and show that the round
    // resumes at 1 and not at 0.
    const std::vector<Spawn> spawns = spawnsOver(*this, *script, 46);
    const std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 1, 2};
    ASSERT_EQ(spawns.size(), order.size());
    for (std::size_t k = 0; k < spawns.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(spawns[k].at.x, 10.0f * order[k]);
        // The first spawn is measured from frame 0. Five seconds are 5 * 60 = 300 frames, with one
        // frame allowed for rounding.
        EXPECT_NEAR(spawns[k].frame - (k ? spawns[k - 1].frame : 0), 300, 1) << "every 5 s of game time";
    }
    EXPECT_FALSE(logged("spawn points"));
}

TEST_F(FrameScriptsTest, WavesCountTheKillsThatRemain) {
    struct Case {
        bool second;
        int remaining;
        bool wins;
    };
    for (const Case& c : {Case{false, 7, false}, Case{true, 17, true}}) {
        SCOPED_TRACE(c.second ? "Level9b" : "Level9");
        enter(12);
        frames(1); // the referee clears its flags at its own start
        engine::SceneObject* carrier = point("Waves", {});
        if (c.second)
            carrier->addComponent<Level9b>();
        else
            carrier->addComponent<Level9>();
        // Raised after the referee's start and before the script's, so only the script's own start
        // can lower it again.
        GuiScript::completed = true;
        frames(1);
        EXPECT_FALSE(GuiScript::completed) << "cleared at start";
        // At 10 points a kill this is 3 kills. Level9 has 10 - 3 = 7 left and Level9b 20 - 3 = 17,
        // yet Level9b wins: the win does not wait for the remaining count to reach 0.
        General::score = 30;
        frames(1);
        EXPECT_EQ(c.second ? Level9b::kills : Level9::kills, 3);
        EXPECT_EQ(c.second ? Level9b::remaining : Level9::remaining, c.remaining);
        EXPECT_EQ(GuiScript::completed, c.wins) << "Level9b wins at 30, Level9 at 100";
    }
}

TEST_F(FrameScriptsTest, WavesWithTooFewPointsSaySoAndSkipTheMissingOnes) {
    enter(12);
    auto* script = point("Waves", {})->addComponent<Level9>();
    script->killers = {"Test/Killer"};
    for (int i = 0; i < 3; ++i)
        script->points.emplace_back(point("Gate" + std::to_string(i), {10.0f * i, 0, 50}));
    // The nine turns are points 0 to 6, then 1 and 2. Turns 3 to 6 find no point and spawn
    // nothing, but each still uses up its five seconds.
    const std::vector<Spawn> spawns = spawnsOver(*this, *script, 46);
    EXPECT_TRUE(logged("Level9 on Waves: 3 spawn points, 7 needed"));
    ASSERT_EQ(spawns.size(), 5u) << "points 0, 1, 2, then 1 and 2 again";
    EXPECT_EQ(spawns[3].at.x, 10);
    // Point 2 has its turn at 15 s and point 1 comes round again at 40 s, which is 25 s or 1500
    // frames. The tolerance is one frame for each of the five intervals.
    EXPECT_NEAR(spawns[3].frame - spawns[2].frame, 300 * 5, 5) << "four spawns skipped";
}

TEST_F(FrameScriptsTest, AmbushSkipsAKilledGunmanAndReleasesTheOthersAtSpeedOne) {
    enter(15);
    auto* script = point("Ambush", {})->addComponent<Level13>();
    std::vector<engine::SceneObject*> gunmen;
    for (int i = 0; i < AmbushScript::MostGunmen; ++i) {
        engine::SceneObject* man = &the(e->scenes().instantiate(
            "Actors/AttackingGunman", Vec3(5.0f * i, 0, 200), engine::math::lookRotation({0, 0, -1})));
        gunmen.push_back(man);
    }
    // Gives the ten named fields an index, so that slot i is enemy(i + 1). The order has to match
    // IdleClips, which is read with the same index below.
    const std::array<engine::Ref<engine::SceneObject>*, AmbushScript::MostGunmen> slots{
        &script->enemy1, &script->enemy2, &script->enemy3, &script->enemy4, &script->enemy5,
        &script->enemy6, &script->enemy7, &script->enemy8, &script->enemy9, &script->enemy10};
    for (int i = 0; i < AmbushScript::MostGunmen; ++i)
        *slots[i] = gunmen[i];
    // True only while attacking, moving and navigating are all switched off.
    auto held = [](engine::SceneObject* man) {
        return !the(man->getComponent<Attackers>()).enabled() && !the(man->getComponent<Mover>()).enabled() &&
               !the(man->getComponent<engine::NavAgent>()).enabled();
    };
    // The first frame runs the start steps, the second a check without a shot, which must leave
    // the men held.
    frames(2);
    for (int i = 0; i < AmbushScript::MostGunmen; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(held(gunmen[i])) << "they wait for the shot";
        EXPECT_TRUE(animationOf(gunmen[i]).isPlaying(AmbushScript::IdleClips[i]));
    }
    Gun::shot = true;
    // He is killed and removed before the delay ends, so the script meets an empty reference when
    // it releases the others.
    kill(gunmen[1]);
    e->destroy(*gunmen[1]);
    run(0.4f);
    EXPECT_TRUE(held(gunmen[0])) << "the delay runs";
    // The two looks, at 0.4 s and 0.6 s after the shot, lie on either side of the release.
    run(0.2f);
    EXPECT_EQ(script->enemy2.get(), nullptr) << "gone";
    for (int i = 0; i < AmbushScript::MostGunmen; ++i) {
        // This entry still holds the address of the destroyed man and must not be followed. The
        // script's own reference, tested above, reads null instead.
        if (i == 1) continue;
        SCOPED_TRACE(i);
        EXPECT_FALSE(held(gunmen[i]));
        EXPECT_EQ(the(gunmen[i]->getComponent<engine::NavAgent>()).speed, AmbushScript::ReleasedAgentSpeed);
    }
    EXPECT_EQ(targetsOf(*script).size(), 9u);
    // He is dead but still in the scene, so the list has to go by life and not only by whether the
    // reference is empty.
    kill(gunmen[0]);
    EXPECT_EQ(targetsOf(*script).size(), 8u) << "the gunmen still alive";
    General::score = 100;
    frames(1);
    EXPECT_TRUE(GuiScript::completed);
}

struct CounterTest : FrameScriptsTest {
    engine::Text* readOut = nullptr;

    template <class Script>
    Script* place(float targetDistance, float startCount = 0) {
        enter(4);
        engine::SceneObject* target = person("Target", {0, 0, targetDistance});
        auto* script = point("Counter", {})->addComponent<Script>();
        script->target = target;
        script->player = player;
        script->initial = startCount;
        readOut = e->createObject("ReadOut")->addComponent<engine::Text>();
        script->bulletdistance = readOut;
        // The start steps run here, with the fields above already set. What a test assigns after
        // place() is first seen by a later check.
        frames(1);
        return script;
    }
    // Formats a count with two decimals, as the read-out is expected to show it, so that the texts
    // can be compared exactly.
    static std::string twoDecimals(float v) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.2f", v);
        return digits;
    }
};

TEST_F(CounterTest, TheCounterClimbsTwentyFiveARealSecondInSlowMotionAndTenAtFullSpeed) {
    auto* script = place<Leve1_part2>(300);
    EXPECT_FLOAT_EQ(e->time().scale(), BulletDistanceCounter::StartTimeScale) << "after the referee's 1";
    EXPECT_FLOAT_EQ(script->distance, 300);
    run(1);
    EXPECT_EQ(script->initial, 0) << "not before the shot";
    Gun::shot = true;
    run(1); // sixty real frames of 1/60 s
    EXPECT_NEAR(script->initial, 25, 0.1f);
    e->time().setScale(1);
    run(1);
    // One real second in slow motion gave 25 and one at full speed adds 10. The target is 300
    // away, so its distance does not stop the count here.
    EXPECT_NEAR(script->initial, 35, 0.1f);
    EXPECT_EQ(readOut->text, twoDecimals(script->initial));
}

TEST_F(CounterTest, ThePartTwoCountersStartAgainAtTheShotAndStopPastTheTarget) {
    // The count begins at 40, already past the target's 5, so a small value after the shot can
    // only come from starting again.
    auto* script = place<Level6_Part2>(5, 40);
    engine::SceneObject* soldiers[] = {person("Soldier", {3, 0, 3}), person("Soldier2", {-3, 0, 3})};
    script->soldier = soldiers[0];
    script->soldier2 = soldiers[1];
    // Has to follow place(), whose start steps set slow motion. At full speed the count climbs 10
    // a second, or 10 / 60 a frame.
    e->time().setScale(1);
    frames(1);
    EXPECT_EQ(script->initial, 40);
    Gun::shot = true;
    frames(1);
    EXPECT_TRUE(script->once);
    EXPECT_NEAR(script->initial, 10.0f / 60, 1e-4f) << "from 0 on the first frame after the shot";
    // About 30 steps of 10 / 60 bring the count to 5 and one more to about 5.17, where it stops.
    // Without the stop, 2 s would take it to about 20.
    run(2);
    EXPECT_GT(script->initial, 5);
    EXPECT_LT(script->initial, 5.2f) << "no more once past the target's distance";
    EXPECT_EQ(readOut->text, twoDecimals(script->initial));
    EXPECT_TRUE(animationOf(soldiers[0]).isPlaying("IdleAim"));
    EXPECT_TRUE(animationOf(soldiers[1]).isPlaying("IdleAim"));
    // The two soldiers take up their pose but are not among those to be shot.
    EXPECT_EQ(targetsOf(*script), std::vector<engine::SceneObject*>{script->target.get()});
}

TEST_F(FrameScriptsTest, LaterPickupGetsTheManInWithinFiveAndHurriesBothAtTheShot) {
    enter(17);
    frames(1); // the referee clears its flags at its own start
    engine::SceneObject* car = point("Car", {0, 0, 0});
    follow(car, {0, 0, 200}, 1);
    engine::SceneObject* target = person("Target", {10, 0, 40});
    follow(target, {10, 0, 80}, 1).setEnabled(false);
    target->setActive(false);
    engine::SceneObject* dummy = person("Dummy", {0, 0.5f, 0}, car);
    dummy->setActive(false);
    engine::SceneObject* kerb = point("Kerb", {0, 0, 30});
    triggerOn(kerb);
    auto* script = kerb->addComponent<Level14Third>();
    script->car = car;
    script->target = target;
    script->dummy = dummy;
    script->carpoint = point("CarDoor", {0, 0, 40});
    // Raised just before the script's start frame. A script that clears the referee's flags at
    // start would lower it there.
    GuiScript::failed = true;
    frames(1);
    EXPECT_TRUE(GuiScript::failed) << "the later pick-ups leave the referee's flags";
    GuiScript::failed = false;
    EXPECT_EQ(speedOf(car), VehiclePickup::CarSpeed);

    drop("stop", kerb->transform().position());
    EXPECT_TRUE(target->activeSelf());
    // The distance is taken to CarDoor at (0, 0, 40), so 5.1 and later 4.9 fall on either side of
    // the limit of 5. One frame is enough for each, since these scripts check every frame.
    target->transform().setPosition({5.1f, 0, 40});
    frames(1);
    EXPECT_FALSE(script->once);
    Gun::shot = true;
    frames(1);
    EXPECT_EQ(speedOf(target), LaterPickup::TargetShotSpeed);
    EXPECT_EQ(speedOf(car), LaterPickup::CarShotSpeed);
    target->transform().setPosition({4.9f, 0, 40});
    frames(1);
    EXPECT_TRUE(script->once);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_TRUE(dummy->activeSelf());
    EXPECT_TRUE(the(car->getComponent<BezierMover>()).enabled());
    EXPECT_EQ(targetsOf(*script), std::vector<engine::SceneObject*>{dummy});

    // Hides the car as in the first pick-up, but here no loss is reported.
    drop("over", kerb->transform().position());
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(lossReports(), 0);
}

TEST_F(FrameScriptsTest, CarsPullAwayHalfASecondAfterTheShotAndTheirEscapeIsAFlagOnly) {
    struct Case {
        bool level4;
        float speed;
        bool winsAtTen;
    };
    for (const Case& c : {Case{true, 3, true}, Case{false, 2.5f, false}}) {
        SCOPED_TRACE(c.level4 ? "Level4" : "Level7a");
        enter(c.level4 ? 6 : 9);
        frames(1); // the referee clears its flags at its own start
        engine::SceneObject* car = point("Car", {0, 0, 0});
        follow(car, {0, 0, 200}, 0.5f);
        // The two branches give pointers to unrelated classes, which the conditional operator
        // cannot combine. Casting one to the shared base lets the other convert to it.
        CarRun* script =
            c.level4 ? static_cast<CarRun*>(car->addComponent<Level4>()) : car->addComponent<Level7a>();
        script->car = car;
        script->destination = point("Corner", {0, 0, 3});
        // Both are raised first, so that finding them down after one frame proves the clearing.
        GuiScript::failed = GuiScript::completed = true;
        frames(1);
        EXPECT_FALSE(GuiScript::failed || GuiScript::completed) << "cleared at start";
        Gun::shot = true;
        // 0.45 s and then 0.55 s after the shot enclose the half-second delay.
        run(0.45f);
        EXPECT_EQ(speedOf(car), 0.5f);
        run(0.1f);
        EXPECT_EQ(speedOf(car), c.speed);
        run(1);
        EXPECT_TRUE(GuiScript::failed) << "within 2 of the corner";
        EXPECT_EQ(lossReports(), 0);
        // The loss flag is already up at this point; the score is still judged, and Level4 raises
        // the win flag beside it.
        General::score = 10;
        frames(1);
        EXPECT_EQ(GuiScript::completed, c.winsAtTen);
    }
}

TEST_F(FrameScriptsTest, Level20ConvoyVanishesAtItsDestinationWithTheLossFlag) {
    enter(13);
    auto* script = point("Convoy", {})->addComponent<Level20>();
    std::vector<engine::SceneObject*> cars;
    for (int i = 0; i < 3; ++i) {
        cars.push_back(point("Car" + std::to_string(i), {4.0f * i, 0, 20}));
        follow(cars.back(), {4.0f * i, 0, 200}, 1);
    }
    script->car1 = cars[0];
    script->car2 = cars[1];
    script->car3 = cars[2];
    // The cars start about 6, 7.2 and 10 units from here, and all three have to be gone after the
    // run below, not just the nearest.
    script->Destinaton = point("Port", {0, 0, 26});
    frames(1);
    Gun::shot = true;
    frames(1);
    for (engine::SceneObject* car : cars)
        EXPECT_EQ(speedOf(car), Convoy::ShotSpeed);
    EXPECT_FALSE(GuiScript::failed);
    run(0.5f);
    for (engine::SceneObject* car : cars)
        EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(GuiScript::failed);
    EXPECT_EQ(lossReports(), 0);
    EXPECT_TRUE(logged("over"));
}

TEST_F(FrameScriptsTest, Level5CountsTheKillsLeftAndKeepsItBetweenTens) {
    enter(8);
    auto* script = point("Survival", {})->addComponent<Level5>();
    script->GeneralScript = &counters->object();
    // A value that differs from WinScore, so that the start steps can be seen to overwrite it.
    script->levelcompletionscore = 30;
    frames(1);
    EXPECT_EQ(Level5::counter, Level5::StartCounter);
    EXPECT_EQ(script->levelcompletionscore, Level5::WinScore) << "set at start";
    struct Case {
        int score, counter;
    };
    // The order of the cases matters. At full tens up to 100 the counter is 10 - score / 10, so 30
    // gives 7 and 90 gives 1. In between it keeps its last value: 35 stays at 7, and 95 stays at
    // the 0 left by 150.
    for (const Case& c : {Case{30, 7}, Case{35, 7}, Case{90, 1}, Case{100, 0}, Case{150, 0}, Case{95, 0}}) {
        SCOPED_TRACE(c.score);
        General::score = c.score;
        // Lowered for each case, or the win at 150 would still be standing at 95.
        GuiScript::completed = false;
        frames(1);
        EXPECT_EQ(Level5::counter, c.counter);
        EXPECT_EQ(GuiScript::completed, c.score >= 100);
    }
    EXPECT_FALSE(GuiScript::failed);
    PlayerHealthStatics::health = 0;
    frames(2);
    EXPECT_TRUE(GuiScript::failed) << "the health bar is empty";
}

} // namespace
