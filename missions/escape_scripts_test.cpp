// The escape scripts: their half-second checks, the staging at the first shot, the loss reported
// in full while it lasts, and whom they want shot.

#include "ballistics/damage_manager.h"
#include "engine/widgets/image.h"
#include "missions/level02_walk.h"
#include "missions/level1.h"
#include "missions/level14_first.h"
#include "missions/level15.h"
#include "missions/level3.h"
#include "missions/level7.h"
#include "missions/scripts_test_support.h"

#include <array>

namespace {

using engine::Vec3;
using scripts_testing::ScriptsTest;
using scripts_testing::the;

// Fixture for scripts that look at the scene only in half-second checks. A test places the script,
// runs to just after one check, changes the scene and steps on to the next.
struct EscapeScriptsTest : ScriptsTest {
    // Starts what was placed and runs to just after the first check, 1 s from the start.
    void toFirstCheck() {
        // The single frame lets the scripts start. The run then ends less than 0.1 s past the
        // first check, which leaves over 0.4 s for a test to change things before the next one.
        frames(1);
        run(1.05f);
    }
};

TEST_F(EscapeScriptsTest, Level1TargetPassingItsDestinationVanishesAndTheLossRepeatsEveryHalfSecond) {
    enter(5); // mission 3
    engine::SceneObject* target = person("Target", {0, 0, 20});
    auto* script = point("Script", {40, 0, 0})->addComponent<Level1>();
    script->target = target;
    script->destination = point("RoofDoor", {0, 0, 0});
    // Raised before the first frame so that the clearing at start can be seen. Left down, the
    // expectation below would pass without any clearing.
    Level1::escape = true;
    toFirstCheck();
    EXPECT_FALSE(Level1::escape) << "cleared at start";
    EXPECT_EQ(script->timerdelay, EscapeScript::StartDelay);
    EXPECT_EQ(targetsOf(*script), std::vector<engine::SceneObject*>{target});

    // RoofDoor is at the origin, so this is just inside the limit of 2. The move comes right after
    // a check: the next 0.4 s pass unnoticed, and the 0.1 s after that cross the check at about
    // 1.5 s.
    target->transform().setPosition({1.9f, 0, 0}); // passing by
    run(0.4f);
    EXPECT_EQ(lossReports(), 0) << "only the checks look";
    EXPECT_TRUE(target->activeSelf());
    run(0.1f);
    EXPECT_EQ(lossReports(), 1);
    EXPECT_TRUE(Level1::escape);
    EXPECT_FALSE(target->activeSelf()) << "it disappears";
    EXPECT_TRUE(targetsOf(*script).empty());
    run(0.3f);
    EXPECT_TRUE(failScreen->activeSelf()) << "the referee found the escape flag";
    // Together with the 0.3 s before, this covers the checks at about 2, 2.5, 3 and 3.5 s. They
    // add four reports to the first, although the target is hidden by then.
    run(1.7f);
    EXPECT_EQ(lossReports(), 5) << "again at every check while it stays there";
}

// Covers two ways of being close without escaping: alive exactly on the limit, and dead inside it.
TEST_F(EscapeScriptsTest, Level1KilledTargetNearItsDestinationDoesNotEscape) {
    enter(5);
    engine::SceneObject* target = person("Target", {0, 0, 20});
    auto* script = point("Script", {40, 0, 0})->addComponent<Level1>();
    script->target = target;
    script->destination = point("RoofDoor", {0, 0, 0});
    toFirstCheck();
    target->transform().setPosition({2, 0, 0});
    step();
    EXPECT_EQ(lossReports(), 0) << "2 units is not within 2";
    // One unit is well inside the limit, so only his death can hold the loss back. He is killed
    // before the next check, which would otherwise report him.
    target->transform().setPosition({1, 0, 0});
    kill(target);
    step();
    EXPECT_EQ(lossReports(), 0);
    EXPECT_TRUE(GuiScript::completed);
}

// The girl fills two roles here: as Girl she is animated and hidden, as Target her distance to the
// script's object is measured.
struct WalkTest : EscapeScriptsTest {
    engine::SceneObject* girl = nullptr;
    Level02Walk* script = nullptr;

    void place() {
        enter(7); // mission 5
        girl = person("Girl", {0, 0, 0});
        // The route starts at 1.5, which is neither her walking nor her running speed, so a speed
        // of 1 later shows that a check has set it.
        follow(girl, {0, 0, 100}, 1.5f);
        // The zone lies 20 units to the side of her route, far outside the 3 units that count as
        // getting away, so her walk alone does not end the mission.
        engine::SceneObject* carZone = point("CarZone", {20, 0, 50});
        triggerOn(carZone);
        script = carZone->addComponent<Level02Walk>();
        script->Girl = girl;
        script->Target = girl;
        toFirstCheck();
    }
};

// The delay shrinks only inside checks, by one frame's time each, so 0.5 s lasts 0.5 / (1/60) = 30
// checks, or about 15 s. Rounding decides whether the 30th quite reaches zero, so the test looks
// before it and after the 31st.
TEST_F(WalkTest, TheGirlWalksUntilTheShotAndRunsAboutThirtyChecksAfterIt) {
    place();
    EXPECT_EQ(speedOf(girl), Level02Walk::WalkSpeed);
    EXPECT_TRUE(animationOf(girl).isPlaying("walk"));
    Gun::shot = true;
    run(14.6f); // 29 checks: a delay of 0.5 loses a frame's 1/60 s at each
    EXPECT_EQ(speedOf(girl), Level02Walk::WalkSpeed);
    run(1); // the 30th brings it to about 0, the 31st below
    EXPECT_EQ(speedOf(girl), Level02Walk::RunSpeed);
    EXPECT_TRUE(animationOf(girl).isPlaying("run"));
    EXPECT_EQ(lossReports(), 0);
}

TEST_F(WalkTest, TheStopperReportsAtOnceAndTheChecksThenStop) {
    place();
    drop("stopper", script->object().transform().position());
    EXPECT_EQ(lossReports(), 1) << "at once, not at the next check";
    EXPECT_TRUE(Level02Walk::escape);
    EXPECT_TRUE(MissionEscapes::Level02Walk) << "the car's flag is the same one";
    EXPECT_FALSE(girl->activeSelf());
    // Shown again at distance 0, she would count as near in each of the four checks of the next 2
    // s. The raised escape flag makes them return before they measure anything.
    girl->setActive(true);
    girl->transform().setPosition(script->object().transform().position()); // at the car
    run(2);
    EXPECT_EQ(lossReports(), 1) << "the checks do nothing once she got away";
}

TEST_F(EscapeScriptsTest, Level3BystanderKilledFirstRaisesTheLossFlagAndTheWinFlagInTheSameCheck) {
    enter(8); // mission 6
    engine::SceneObject* target = person("Target", {0, 0, 0});
    follow(target, {0, 0, 100}, 1);
    engine::SceneObject* crowd = person("Crowd", {5, 0, 0});
    BezierMover& crowdPath = follow(crowd, {5, 0, 100}, 0.5f);
    // With the path switched off and its speed at 0.5, the enabled path and the running speed
    // expected after the shot both have to come from the script.
    crowdPath.setEnabled(false);
    engine::SceneObject* bystander = person("Bystander", {-5, 0, 0});
    auto* script = point("Market", {0, 0, 50})->addComponent<Level3>();
    script->target = target;
    script->crowd1 = crowd;
    // The alley is 90 units from the target's start, so the loss flag below stems from the
    // bystander's death and not from the target being near it.
    script->there = point("Alley", {0, 0, 90});
    toFirstCheck();
    EXPECT_TRUE(animationOf(crowd).isPlaying("idle"));
    EXPECT_TRUE(animationOf(target).isPlaying("walk"));
    EXPECT_FALSE(GuiScript::failed || GuiScript::completed);

    Gun::shot = true;
    kill(bystander);
    step();
    EXPECT_TRUE(GuiScript::failed) << "someone else was shot while the target walks";
    EXPECT_TRUE(GuiScript::completed) << "the score's check comes first";
    EXPECT_EQ(lossReports(), 0) << "a flag, not a report";
    EXPECT_TRUE(crowdPath.enabled());
    EXPECT_EQ(crowdPath.speed, Level3::RunSpeed);
    EXPECT_EQ(speedOf(target), Level3::RunSpeed);
    EXPECT_TRUE(animationOf(crowd).isPlaying("run"));
    EXPECT_TRUE(animationOf(target).isPlaying("run"));
}

TEST_F(EscapeScriptsTest, Level7LosesEarlierAtBuildIndexSixteen) {
    struct Case {
        int buildIndex;
        float distance;
        int reportsAtACheck; // within 2 at index 16 both rules report
        bool winsAtTen;
    };
    // Fourteen units loses only at index 16, while 1.9 loses at 13 too. At 16 with 1.9 both rules
    // hold, so a single check reports twice.
    for (const Case& c : {Case{16, 14, 1, true}, Case{13, 14, 0, false}, Case{13, 1.9f, 1, false},
                          Case{16, 1.9f, 2, true}, Case{10, 14, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.buildIndex << " at " << c.distance);
        enter(c.buildIndex);
        engine::SceneObject* car = point("Car", {0, 0, c.distance});
        engine::SceneObject* driver = person("Driver", {0, 0.5f, c.distance}, car);
        // A child of the car that is no person. The expected list holds the driver alone, so the
        // script has to pick the people out of what the car carries.
        point("Lamp", {1, 0, 0})->setParent(car);
        auto* script = car->addComponent<Level7>();
        script->car = car;
        script->destination = point("Bridge", {0, 0, 0});
        frames(1);
        General::score = 10; // after the counters' start
        run(1.05f);
        EXPECT_EQ(lossReports(), c.reportsAtACheck);
        EXPECT_EQ(Level7::escape, c.reportsAtACheck > 0);
        EXPECT_EQ(GuiScript::completed, c.winsAtTen);
        EXPECT_EQ(targetsOf(*script), std::vector<engine::SceneObject*>{driver}) << "who sits in the car";
        // The car has no mover and stays where it is, so the second check repeats the first one's
        // reports and doubles the total.
        step();
        EXPECT_EQ(lossReports(), 2 * c.reportsAtACheck);
        // Leaves no win behind for the next case, which may expect none.
        GuiScript::completed = false;
    }
}

TEST_F(EscapeScriptsTest, Level15RunnerSlowsByItsHitPointsAndShowsThemOutOfFiveHundred) {
    enter(22); // mission 20
    engine::SceneObject* runner = person("Runner", {0, 0, 0});
    follow(runner, {0, 0, 200}, 1);
    auto* bar = e->createObject("Bar")->addComponent<engine::Image>();
    auto* script = runner->addComponent<Level15>();
    script->target = runner;
    script->destination = point("Station", {0, 0, 190});
    script->EnemyHealth = bar;
    // Set before the first frame, so the script already finds 600 when it starts.
    the(runner->getComponent<DamageManager>()).hp = 600;
    frames(1);
    EXPECT_EQ(script->timerdelay, Level15::StartDelay);
    EXPECT_EQ(speedOf(runner), Level15::StartSpeed);
    EXPECT_TRUE(animationOf(runner).isPlaying("run"));
    run(1.05f);
    struct Case {
        int hp;
        float speed;
        float bar;
    };
    // The bar shows hp / 500: 499 gives 0.998, 299 gives 0.598 and 124 gives 0.248, while 600
    // would give 1.2 and has to read 1. The speed falls no further between 299 and 124.
    for (const Case& c :
         {Case{600, 4, 1}, Case{499, 2.5f, 0.998f}, Case{299, 2, 0.598f}, Case{124, 2, 0.248f}}) {
        SCOPED_TRACE(c.hp);
        the(runner->getComponent<DamageManager>()).hp = c.hp;
        step();
        EXPECT_EQ(speedOf(runner), c.speed);
        EXPECT_FLOAT_EQ(bar->fillAmount, c.bar);
        EXPECT_EQ(script->temp, c.hp);
    }
    EXPECT_EQ(lossReports(), 0);
    // This is 1.5 units short of the station. With his mover off he is still there when the check
    // comes.
    runner->transform().setPosition({0, 0, 188.5f});
    the(runner->getComponent<BezierMover>()).setEnabled(false);
    step();
    EXPECT_EQ(lossReports(), 1);
    EXPECT_TRUE(Level15::escape);
}

struct PickupTest : EscapeScriptsTest {
    engine::SceneObject* car = nullptr;
    engine::SceneObject* target = nullptr;
    engine::SceneObject* dummy = nullptr;
    engine::SceneObject* kerb = nullptr;
    Level14First* script = nullptr;

    // A car on its way to the end of its route 100 units on, the man hidden at the kerb.
    void place() {
        enter(21); // mission 19
        car = point("Car", {0, 0, 0});
        follow(car, {0, 0, 200}, 1);
        // The man exists twice: the dummy is a child of the car and moves with it, the target is a
        // separate person beside the road. Both start hidden.
        dummy = person("Dummy", {0, 0.5f, 0}, car);
        dummy->setActive(false);
        target = person("Target", {10, 0, 40});
        follow(target, {10, 0, 80}, 1);
        target->setActive(false);
        kerb = point("Kerb", {0, 0, 30});
        triggerOn(kerb);
        script = kerb->addComponent<Level14First>();
        script->car = car;
        script->target = target;
        script->dummy = dummy;
        script->carpoint = point("CarDoor", {0, 0, 40});
        script->endpoint = point("End", {0, 0, 100});
        toFirstCheck();
    }
    // Tells whether the mover is switched on, which is separate from its speed: a halted car can
    // be set to 4 and still stand.
    bool carDrives() const { return the(car->getComponent<BezierMover>()).enabled(); }
};

TEST_F(PickupTest, TheFirstShotSetsTheCarToFourWhetherTheManWalksOrIsHidden) {
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "walking" : "hidden");
        place();
        EXPECT_EQ(speedOf(car), VehiclePickup::CarSpeed);
        if (stopped) {
            drop("stop", kerb->transform().position());
            EXPECT_FALSE(carDrives());
            EXPECT_TRUE(target->activeSelf());
            EXPECT_EQ(speedOf(target), VehiclePickup::WalkSpeed);
            EXPECT_TRUE(animationOf(target).isPlaying("walk"));
        }
        Gun::shot = true;
        step();
        EXPECT_EQ(speedOf(car), Level14First::ShotSpeed);
        EXPECT_EQ(carDrives(), !stopped) << "the shot leaves the halt alone";
        // The hidden man keeps the 1 his route was given; the shot changes the speed only of a man
        // already on foot.
        EXPECT_EQ(speedOf(target), stopped ? Level14First::ShotSpeed : 1.0f);
        EXPECT_EQ(animationOf(target).isPlaying("run"), stopped);
    }
}

TEST_F(PickupTest, TheManGetsInWithinFourAndAHalfAndTheCarLosesItWithinFourAndAHalfOfTheEnd) {
    place();
    drop("stop", kerb->transform().position());
    // With his path off he stays where he is put. CarDoor is at (0, 0, 40), so 4.6 and 4.4 units
    // fall on either side of the limit of 4.5.
    the(target->getComponent<BezierMover>()).setEnabled(false);
    target->transform().setPosition({4.6f, 0, 40});
    step();
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ((std::vector<engine::SceneObject*>{target}), targetsOf(*script));
    target->transform().setPosition({4.4f, 0, 40});
    step();
    EXPECT_TRUE(script->once);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_TRUE(dummy->activeSelf());
    EXPECT_TRUE(carDrives());
    EXPECT_EQ((std::vector<engine::SceneObject*>{dummy}), targetsOf(*script)) << "now he sits in the car";

    // The same method for the car: End is at z = 100, so 95.4 is 4.6 units short of it and 95.6 is
    // 4.4.
    the(car->getComponent<BezierMover>()).setEnabled(false);
    car->transform().setPosition({0, 0, 95.4f});
    step();
    EXPECT_EQ(lossReports(), 0);
    car->transform().setPosition({0, 0, 95.6f});
    step();
    EXPECT_EQ(lossReports(), 1);
    EXPECT_TRUE(Level14First::escape);
}

// Report and flag are separate. Here the loss is reported at the moment of contact while the flag
// stays down, and the fail screen stays hidden.
TEST_F(PickupTest, OverTakesTheCarOffAndReportsWithoutTheEscapeFlag) {
    place();
    drop("over", kerb->transform().position());
    EXPECT_FALSE(car->activeSelf());
    EXPECT_EQ(lossReports(), 1);
    EXPECT_FALSE(Level14First::escape);
    EXPECT_FALSE(failScreen->activeSelf());
}

} // namespace
