// The objective: with no one to shoot or spare it only shows the line and leaves the judging to
// the mission script; with targets it names the living ones to whoever asks.

#include "missions/mission_objective.h"
#include "missions/scripts_test_support.h"

namespace {

using scripts_testing::ScriptsTest;

TEST_F(ScriptsTest, AnObjectiveWithNoOneToShootOrSpareJudgesNothing) {
    enter(5);
    auto* objective = point("Objective", {})->addComponent<MissionObjective>();
    objective->objective = "Stop the man in the red jacket";
    objective->objectiveChinese = "阻止穿红夹克的男子";
    frames(1);
    EXPECT_TRUE(objective->showsOnly());
    GuiScript::reportLoss(); // a script's full report
    frames(60);
    EXPECT_EQ(lossReports(), 1) << "it does not take the loss up itself";
    General::score = 10;
    frames(1);
    EXPECT_FALSE(GuiScript::completed);
    EXPECT_FALSE(objective->won() || objective->lost());
}

TEST_F(ScriptsTest, AnObjectiveNamesItsLivingTargets) {
    enter(5);
    auto* objective = point("Objective", {})->addComponent<MissionObjective>();
    engine::SceneObject* first = person("First", {0, 0, 50});
    engine::SceneObject* second = person("Second", {5, 0, 50});
    objective->targets = {first, second};
    frames(1);
    EXPECT_FALSE(objective->showsOnly());
    kill(first);
    EXPECT_EQ(targetsOf(*objective), std::vector<engine::SceneObject*>{second});
}

} // namespace
