// The first four missions of the main flow, each checked as a player would meet it: the scene
// loads cleanly with its mission rule and the referee, the objective names the target in English
// and Chinese by what they wear, the target stands in the first view, in range and in the open,
// and wears a colour no one else in the scene wears.

#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/part_paint.h"
#include "missions/mission_objective.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"
#include "tests/marksman.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;
using testing_support::the;

struct Level {
    const char* scene;
    const char* wears;        // what the English objective names
    const char* wearsChinese; // and the Chinese one
};

const Level Levels[] = {
    {"Level1", "red jacket", "红夹克"},
    {"Level2", "rifle", "步枪"},
    {"Level3", "red dress", "红裙子"},
    {"Level4", "yellow jacket", "黄夹克"},
};

class LevelsA : public ::testing::TestWithParam<Level> {
protected:
    void SetUp() override {
        ASSERT_TRUE(e->scenes().loadNow(GetParam().scene));
        testing_support::runFrames(*e, 30);
        objective = e->findComponent<MissionObjective>();
        ASSERT_TRUE(objective && hands.takeRifle(*e));
        ASSERT_EQ(objective->targets.size(), 1u);
        target = objective->targets.front().get();
        ASSERT_TRUE(target);
    }
    Vec3 eye() const { return hands.gun->NormalCamera->transform().position(); }
    Vec3 chest() const { return target->transform().position() + target->transform().up() * 1.1f; }
    static Color topOf(const SceneObject& person) {
        const PartPaint& paint = the(person.getComponent<PartPaint>());
        for (std::size_t i = 0; i < paint.parts.size() && i < paint.colors.size(); ++i)
            if (paint.parts[i] == "Top") return paint.colors[i];
        return Color{};
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
    MissionObjective* objective = nullptr;
    SceneObject* target = nullptr;
};

TEST_P(LevelsA, LoadsWithoutAnErrorUnderTheReferee) {
    for (const Log::Line& line : e->log().captured())
        EXPECT_NE(line.level, Log::Level::Error) << line.text;
    ASSERT_TRUE(GuiScript::Instance);
    EXPECT_EQ(GuiScript::Instance->currentlevelno, e->scenes().activeBuildIndex() - 2);
}

TEST_P(LevelsA, TheObjectiveNamesTheTargetByWhatTheyWearInBothLanguages) {
    EXPECT_NE(objective->objective.find(GetParam().wears), std::string::npos) << objective->objective;
    EXPECT_NE(objective->objectiveChinese.find(GetParam().wearsChinese), std::string::npos)
        << objective->objectiveChinese;
}

TEST_P(LevelsA, TheTargetStandsInTheFirstViewInRangeAndInTheOpen) {
    const Vec3 v = hands.gun->NormalCamera->worldToViewport(chest());
    EXPECT_TRUE(v.z > 0 && v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f)
        << "the target is not in the first view";
    const float range = math::distance(eye(), chest());
    EXPECT_GT(range, 60);
    EXPECT_LT(range, 350);
    RayHit seen;
    ASSERT_TRUE(PhysicsWorld::of(*e).castRay(eye(), chest() - eye(), seen, range + 5));
    EXPECT_TRUE(seen.object == target || seen.object->isDescendantOf(*target))
        << "the view of the target is blocked by " << seen.object->name();
}

TEST_P(LevelsA, TheTargetWearsAColourNoBystanderWears) {
    const Color top = topOf(*target);
    ASSERT_FALSE(objective->bystanders.empty());
    for (const Ref<SceneObject>& person : objective->bystanders) {
        const Color other = topOf(the(person));
        EXPECT_FALSE(other.r == top.r && other.g == top.g && other.b == top.b)
            << person->name() << " wears the target's colour";
    }
}

INSTANTIATE_TEST_SUITE_P(FirstFour, LevelsA, ::testing::ValuesIn(Levels),
                         [](const ::testing::TestParamInfo<Level>& level) {
                             return std::string(level.param.scene);
                         });

} // namespace
