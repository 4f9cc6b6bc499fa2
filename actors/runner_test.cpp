// The fleeing target: slower as it is hurt, and the loss reported every 0.5 s once it has got
// away to its escape point.

#include "actors/bezier_mover.h"
#include "actors/enemies.h"
#include "actors/enemies_test_support.h"
#include "ballistics/damage_manager.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace {

using enemies_testing::EnemiesTest;
using engine::Vec3;

// Fixture for the fleeing target. The script sits on the template's root, while the mover, the hit
// points and the animation are on its child "Runner". Tests call enter() before place().
struct RunnerTest : EnemiesTest {
    Enemies* script = nullptr;
    engine::SceneObject* runner = nullptr;
    engine::SceneObject* escapePoint = nullptr;

    // The runner's template at the origin, its escape point 50 units off, started.
    void place() {
        engine::SceneObject& o = testing_support::the(
            e->scenes().instantiate("Actors/FleeingRunner", Vec3(0, 0, 0), engine::Quat(1, 0, 0, 0)));
        script = o.getComponent<Enemies>();
        runner = o.findChild("Runner");
        escapePoint = e->createObject("EscapePoint");
        escapePoint->transform().setPosition({0, 0, 50});
        testing_support::the(script).destination = escapePoint;
        frames(1);
    }
    float speed() const { return testing_support::the(runner->getComponent<BezierMover>()).speed; }
    int& hitPoints() const { return testing_support::the(runner->getComponent<DamageManager>()).hp; }
};

TEST_F(RunnerTest, RunsAtFourAndSlowsByItsHitPoints) {
    enter(7);
    place();
    auto* bar = e->createObject("Bar")->addComponent<engine::Image>();
    auto* count = e->createObject("Count")->addComponent<engine::Text>();
    script->EnemyHealth = bar;
    script->TextObject = count;
    script->textNumber = 30;
    EXPECT_EQ(speed(), 4);
    EXPECT_TRUE(testing_support::the(runner->getComponent<engine::Animation>()).isPlaying("run"));
    struct Case {
        int hp;
        float speed;
    };
    // Leaves the clock just past 0.5 s, so each half-second run in the loop takes in exactly one
    // check.
    run(0.5f); // the checks fall at 1, 1.5, 2 ... seconds
    int checks = 0;
    for (const Case& c : {Case{600, 4}, Case{499, 2.5f}, Case{299, 2}, Case{124, 2}}) {
        SCOPED_TRACE(c.hp);
        hitPoints() = c.hp;
        run(0.5f);
        ++checks;
        EXPECT_EQ(speed(), c.speed);
        EXPECT_EQ(script->temp, c.hp);
        // The bar is full at 500 and capped there: 600 would give 1.2 and shows 1, while 299 gives
        // 0.598.
        EXPECT_FLOAT_EQ(bar->fillAmount, std::min(1.0f, c.hp / 500.0f));
        // The number drops by one with each check, whatever the hit points: 29, 28, 27, 26.
        EXPECT_EQ(count->text, std::to_string(30 - checks));
    }
    EXPECT_EQ(lossReports(), 0) << "far from its escape point";
    EXPECT_FALSE(Enemies::escape);
}

TEST_F(RunnerTest, AtItsEscapePointTheLossIsReportedEveryHalfSecond) {
    enter(7);
    // Raised beforehand so that the check after place() can show the start clearing it.
    Enemies::escape = true;
    place();
    EXPECT_FALSE(Enemies::escape) << "reset at start";
    // 1.5 units short of the escape point at z 50, which already counts as having got away.
    runner->transform().setPosition({0, 0, 48.5f});
    // Takes in the check at 1 s but not the one at 1.5 s, hence a single report.
    run(1.05f);
    EXPECT_EQ(lossReports(), 1);
    EXPECT_TRUE(Enemies::escape);
    // Adds the checks at 1.5, 2, 2.5 and 3 s, which brings the total to five.
    run(2);
    EXPECT_EQ(lossReports(), 5);
    runner->setActive(false); // dead: it escapes no more
    run(2);
    EXPECT_EQ(lossReports(), 5);
}

TEST_F(RunnerTest, AKillScoreOfTenRaisesTheWin) {
    enter(7);
    place();
    GuiScript::completed = false;
    General::score = 10;
    // Long enough to reach the first check, which falls at 1 s.
    run(1.05f);
    EXPECT_TRUE(GuiScript::completed);
}

} // namespace
