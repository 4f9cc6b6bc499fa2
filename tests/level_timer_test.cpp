// The mission timer with its bonus read-out.

#include "engine/core/scene_object.h"
#include "engine/widgets/text.h"
#include "rifle/level_timer.h"
#include "tests/mission_test_support.h"

namespace {

using mission_testing::MissionTest;

// The mission timer counts game time and shows the bonus ten times a second until the mission
// is both completed and failed.
TEST_F(MissionTest, LevelTimerCountsAndShowsTheBonusUntilTheMissionIsOver) {
    enter(4);
    engine::SceneObject* o = e->createObject("LevelTimer");
    auto* shown = e->createObject("Bonus", o)->addComponent<engine::Text>();
    auto* timer = o->addComponent<LevelTimer>();
    timer->timerbonus = shown;
    run(1);
    EXPECT_EQ(LevelTimer::instance, timer);
    EXPECT_NEAR(timer->timer, 1, 0.02f);
    LevelTimer::bonus = 7;
    run(0.2f);
    EXPECT_EQ(shown->text, "7");
    GuiScript::completed = true;
    GuiScript::failed = true;
    const float stopped = timer->timer;
    run(0.2f); // a refresh already waiting may still land
    LevelTimer::bonus = 11;
    run(0.5f);
    EXPECT_FLOAT_EQ(timer->timer, stopped);
    EXPECT_NE(shown->text, "11") << "the read-out stopped";
    GuiScript::completed = false;
    GuiScript::failed = false;
}

} // namespace
