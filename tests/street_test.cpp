// The street mission played through: it loads cleanly, the courier runs for the metro and loses
// the mission when he gets there, and a shot at him wins it.

#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "missions/mission_objective.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"
#include "tests/marksman.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using testing_support::the;

class Street : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(e->scenes().loadNow("Street"));
        testing_support::runFrames(*e, 30);
        objective = e->findComponent<MissionObjective>();
        ASSERT_TRUE(objective && hands.takeRifle(*e));
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
    MissionObjective* objective = nullptr;
};

TEST_F(Street, LoadsWithoutAnError) {
    for (const Log::Line& line : e->log().captured())
        EXPECT_NE(line.level, Log::Level::Error) << line.text;
    ASSERT_TRUE(GuiScript::Instance);
    EXPECT_EQ(GuiScript::Instance->currentlevelno, e->scenes().activeBuildIndex() - 2);
}

TEST_F(Street, AHeadShotOnTheCourierWinsIt) {
    SceneObject& courier = the(e->find("People/Courier"));
    ASSERT_TRUE(hands.shootAt(courier, "Hips/Spine/Chest/Neck/Head", 0.08f));
    ASSERT_TRUE(hands.downWithin(courier));
    EXPECT_TRUE(objective->won());
    EXPECT_FALSE(objective->lost());
    testing_support::runFrames(*e, 60 * 4);
    EXPECT_TRUE(UIManager::Instance().GetPanel("WinPanel")) << "the win panel did not open";
}

} // namespace
