// In every mission of the main flow that has people to spare (all but Level8's gunfight),
// killing one of them loses it: the fail screen comes, the win panel does not, and the score
// stays 0.

#include "ballistics/damage_manager2.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "missions/mission_objective.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"
#include "tests/support/test_engine.h"
#include "ui/ui_manager.h"
#include "ui/win_panel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

class EachMainLevel : public ::testing::TestWithParam<int> {};

// Each number gets an engine of its own and becomes a scene name, so 7 loads "Level7". Only the
// first person on the objective's list is killed.
TEST_P(EachMainLevel, KillingABystanderLoses) {
    auto e = testing_support::makeTestEngine();
    const std::string scene = "Level" + std::to_string(GetParam());
    ASSERT_TRUE(e->scenes().loadNow(scene));
    testing_support::runFramesUndrawn(*e, 30);
    auto* objective = e->findComponent<MissionObjective>();
    ASSERT_NE(objective, nullptr);
    ASSERT_FALSE(objective->bystanders.empty()) << scene << " lists no one to spare";
    SceneObject* bystander = objective->bystanders.front().get();
    ASSERT_NE(bystander, nullptr);
    auto* handler = bystander->getComponent<DamageManager2>();
    ASSERT_TRUE(handler && handler->enabled()) << bystander->name() << " has no death of its own";

    // The damage goes straight to the handler instead of through a shot, so neither aim nor
    // anything standing in the way can decide the result.
    handler->ApplyDamage(10000, Vec3(0, 0, 1), 100);
    const SceneObject* failScreen = GuiScript::Instance->FailUI.get();
    ASSERT_NE(failScreen, nullptr);
    int frames = 0;
    // At 60 frames to the second this waits at most 360 frames, and it stops on the first frame
    // that shows the screen. The win panel and the score are therefore read at the moment of the
    // loss, or after the full wait.
    for (; frames < 60 * 6 && !failScreen->activeInHierarchy(); ++frames)
        testing_support::runFramesUndrawn(*e, 1);
    EXPECT_TRUE(failScreen->activeInHierarchy()) << scene << ": no fail screen 6 s after the kill";
    EXPECT_EQ(UIManager::Instance().GetPanel<WinPanel>(), nullptr);
    EXPECT_EQ(General::score, 0);
}

std::string levelName(const ::testing::TestParamInfo<int>& level) {
    return "Level" + std::to_string(level.param);
}

// 8 is left out because a scene with an empty bystander list fails the check above.
INSTANTIATE_TEST_SUITE_P(Missions, EachMainLevel, ::testing::Values(1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12),
                         levelName);

} // namespace
