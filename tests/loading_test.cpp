// The classic loading scene: five seconds of game time after it starts it loads build index
// leveltoload + 1.

#include "core/main_menu_statics.h"
#include "engine/core/scene_object.h"
#include "engine/data/scene_manager.h"
#include "tests/mission_test_support.h"
#include "ui/loading.h"

namespace {

using mission_testing::MissionTest;

TEST_F(MissionTest, LoadingLoadsTheChosenIndexPlusOneAfterFiveSeconds) {
    MainMenuStatics::leveltoload = 5;
    ASSERT_TRUE(e->scenes().loadNow("Level0"));
    auto* loading = e->createObject("Loading")->addComponent<Loading>();
    // A slowed clock shows that Loading puts the scale back to 1. That first frame still lasts
    // 0.25/60 s, so the timer stands at about 4.996.
    e->time().setScale(0.25f);
    frames(1);
    EXPECT_EQ(e->time().scale(), 1);
    EXPECT_FLOAT_EQ(loading->timer, 5 - 0.25f / 60) << "the first frame ran at the old scale";
    // About 0.096 s remains after this run, so the scene must not have changed yet; the next 0.2 s
    // passes zero and loads 5 + 1 = 6.
    run(4.9f);
    EXPECT_EQ(e->scenes().activeBuildIndex(), 2);
    run(0.2f);
    EXPECT_EQ(e->scenes().activeBuildIndex(), 6);
}

TEST_F(MissionTest, ALongFirstFrameLoadsInThatFrame) {
    MainMenuStatics::leveltoload = 3;
    ASSERT_TRUE(e->scenes().loadNow("Level0"));
    e->createObject("Loading")->addComponent<Loading>();
    frames(1);
    // Without the higher limit the 6 s frame could be cut short and leave the timer above zero.
    e->time().setMaxDelta(10);
    e->frame(6);
    EXPECT_EQ(e->scenes().activeBuildIndex(), 4);
}

TEST_F(MissionTest, AChosenIndexBeyondTheBuildListIsRefusedOnceAndTheSceneStays) {
    MainMenuStatics::leveltoload = 99;
    ASSERT_TRUE(e->scenes().loadNow("Level0"));
    e->createObject("Loading")->addComponent<Loading>();
    // Earlier lines are dropped so that the count below holds only the refusal.
    e->log().clearCaptured();
    // Running about a second past the timer's end would expose a load retried on every frame as
    // many errors.
    run(6);
    EXPECT_EQ(e->scenes().activeName(), "Level0");
    int refusals = 0;
    for (const auto& line : e->log().captured())
        refusals += line.level == engine::Log::Level::Error ? 1 : 0;
    EXPECT_EQ(refusals, 1);
    MainMenuStatics::leveltoload = 0;
}

} // namespace
