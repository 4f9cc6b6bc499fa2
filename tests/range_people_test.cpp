// The proving ground played through with the game's own rig, rifle, bullets and people: the
// player aims at each target's head through the look controller and fires through the rifle
// holder; the targets fall as ragdolls, the referee pays and the win panel opens. A shot at a
// bystander loses the exercise instead.

#include "ballistics/damage_manager.h"
#include "engine/data/scene_manager.h"
#include "missions/mission_objective.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"
#include "tests/marksman.h"
#include "tests/support/test_engine.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

struct ProvingGround : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
        testing_support::runFrames(*e, 30);
        objective = e->findComponent<MissionObjective>();
        ASSERT_TRUE(hands.takeRifle(*e) && objective);
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
    MissionObjective* objective = nullptr;
};

TEST_F(ProvingGround, TwoHeadShotsOnTheTargetsWinIt) {
    ASSERT_EQ(objective->targets.size(), 2u);
    EXPECT_EQ(objective->bystanders.size(), 5u);
    for (const auto& target : objective->targets) {
        SceneObject* aimed = target.get();
        ASSERT_TRUE(aimed);
        SceneObject& person = *aimed;
        SCOPED_TRACE(person.name());
        ASSERT_TRUE(hands.shootAt(person, "Hips/Spine/Chest/Neck/Head", 0.08f));
        ASSERT_TRUE(hands.downWithin(person)) << "a head shot did not kill";
        EXPECT_TRUE(e->find("TargetHead")) << "no head-shot ragdoll";
    }
    EXPECT_TRUE(objective->won());
    EXPECT_EQ(General::score, 20);
    EXPECT_FALSE(objective->lost());
    testing_support::runFrames(*e, 60 * 4);
    EXPECT_TRUE(UIManager::Instance().GetPanel("WinPanel")) << "the win panel did not open";
}

TEST_F(ProvingGround, ABystanderShotLosesIt) {
    ASSERT_FALSE(objective->bystanders.empty());
    SceneObject* first = objective->bystanders.front().get();
    ASSERT_TRUE(first);
    SceneObject& bystander = *first;
    ASSERT_TRUE(hands.shootAt(bystander, "Hips/Spine/Chest/Neck/Head", 0.08f));
    ASSERT_TRUE(hands.downWithin(bystander));
    testing_support::runFrames(*e, 60 * 5);
    EXPECT_TRUE(objective->lost());
    EXPECT_FALSE(objective->won());
    ASSERT_TRUE(GuiScript::Instance);
    EXPECT_LE(GuiScript::Instance->delaytimer, 0);
}

} // namespace
