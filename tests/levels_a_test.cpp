// The first four missions of the main flow, each checked as a player would meet it: the scene
// loads cleanly with its mission rule ahead of the referee, the objective names the target in
// English and Chinese by what they wear, the target stands in the first view, in range and in the
// open, and wears a colour no one else in the scene wears. Then each mission's pressure: the
// sniper reaches his roof door, the woman's car the far junction once a shot is fired, and the
// robber his van, in the time their scenes say.

#include "actors/attackers_sniper.h"
#include "ballistics/damage_manager2.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/part_paint.h"
#include "missions/mission_objective.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"
#include "tests/levels_a.h"
#include "tests/marksman.h"
#include "tests/mission_view.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::the;

using levels_a::Level;

class LevelsA : public ::testing::Test {
protected:
    void load(const char* scene) { ASSERT_TRUE(hands.playFrom(*e, scene)); }
    // Runs frames until `done` goes up, at most `most` seconds; the seconds it took.
    float secondsUntil(const bool& done, float most) {
        int frames = 0;
        for (; frames < 60 * most && !done; ++frames)
            testing_support::runFrames(*e, 1);
        return static_cast<float>(frames) / 60;
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
};

class EachLevel : public LevelsA, public ::testing::WithParamInterface<Level> {
protected:
    void SetUp() override {
        load(GetParam().scene);
        ASSERT_TRUE(GetParam().rule(*e)) << "the mission's rule is missing";
        target = levels_a::targetOf(*e, GetParam());
        ASSERT_TRUE(target) << "the rule does not want one person shot";
        objective = e->findComponent<MissionObjective>();
        ASSERT_TRUE(objective);
    }
    Vec3 eye() const { return hands.gun->NormalCamera->transform().position(); }
    Vec3 chest() const { return target->transform().position() + target->transform().up() * 1.1f; }
    static Color topOf(const SceneObject& person) {
        const PartPaint& paint = the(person.getComponent<PartPaint>());
        for (std::size_t i = 0; i < paint.parts.size() && i < paint.colors.size(); ++i)
            if (paint.parts[i] == "Top") return paint.colors[i];
        return Color{};
    }

    SceneObject* target = nullptr;
    MissionObjective* objective = nullptr;
};

TEST_P(EachLevel, LoadsWithoutAnErrorWithItsRuleBeforeTheReferee) {
    for (const Log::Line& line : e->log().captured())
        EXPECT_NE(line.level, Log::Level::Error) << line.text;
    ASSERT_TRUE(GuiScript::Instance);
    EXPECT_EQ(GuiScript::Instance->currentlevelno, e->scenes().activeBuildIndex() - 2);
    EXPECT_FLOAT_EQ(e->time().scale(), 1) << "the referee's time scale did not hold";
    EXPECT_TRUE(objective->targets.empty()) << "the rule judges the win, not the objective";
}

TEST_P(EachLevel, TheObjectiveNamesTheTargetByWhatTheyWearInBothLanguages) {
    EXPECT_NE(objective->objective.find(GetParam().wears), std::string::npos) << objective->objective;
    EXPECT_NE(objective->objectiveChinese.find(GetParam().wearsChinese), std::string::npos)
        << objective->objectiveChinese;
}

TEST_P(EachLevel, TheTargetStandsInTheFirstViewInRangeAndInTheOpen) {
    EXPECT_TRUE(testing_support::inView(*hands.gun->NormalCamera, chest(), 0.9f))
        << "the target is not in the first view";
    const float range = math::distance(eye(), chest());
    EXPECT_GT(range, 60);
    EXPECT_LT(range, 350);
    RayHit seen;
    ASSERT_TRUE(PhysicsWorld::of(*e).castRay(eye(), chest() - eye(), seen, range + 5));
    EXPECT_TRUE(seen.object == target || seen.object->isDescendantOf(*target))
        << "the view of the target is blocked by " << seen.object->name();
}

TEST_P(EachLevel, TheTargetWearsAColourNoBystanderWears) {
    const Color top = topOf(*target);
    const std::vector<DamageManager2*> spared = e->findComponents<DamageManager2>();
    ASSERT_GE(spared.size(), 10u);
    for (const DamageManager2* person : spared) {
        if (!person->object().getComponent<PartPaint>()) continue;
        const Color other = topOf(person->object());
        EXPECT_FALSE(other.r == top.r && other.g == top.g && other.b == top.b)
            << person->object().name() << " wears the target's colour";
    }
}

INSTANTIATE_TEST_SUITE_P(FirstFour, EachLevel, ::testing::ValuesIn(levels_a::Levels),
                         [](const ::testing::TestParamInfo<Level>& level) {
                             return std::string(level.param.scene);
                         });

// Escapes with no shot fired: who walks off, the flag their rule raises, and the seconds the
// scene's comment gives him, with the referee's report on top.
struct Escape {
    const char* scene;
    const char* who;
    const bool* escaped;
    float least, most;
};

class Escapes : public LevelsA, public ::testing::WithParamInterface<Escape> {};

TEST_P(Escapes, TheTargetGetsAwayInTheTimeTheSceneSays) {
    load(GetParam().scene);
    const SceneObject& who = the(e->find(GetParam().who));
    const float seconds = secondsUntil(*GetParam().escaped, 90);
    ASSERT_TRUE(*GetParam().escaped) << who.name() << " did not get away";
    EXPECT_GT(seconds, GetParam().least);
    EXPECT_LT(seconds, GetParam().most);
    EXPECT_FALSE(who.activeSelf()) << who.name() << " should be out of sight";
}

INSTANTIATE_TEST_SUITE_P(FirstFour, Escapes,
                         ::testing::Values(Escape{"Level2", "People/Sniper", &Level1::escape, 45, 55},
                                           Escape{"Level4", "People/Robber", &Level02Walk::escape, 52, 62}),
                         [](const ::testing::TestParamInfo<Escape>& escape) {
                             return std::string(escape.param.scene);
                         });

TEST_F(LevelsA, TheWomansCarStandsUntilTheFirstShotThenReachesTheJunction) {
    load("Level3");
    SceneObject& car = the(e->find("Vehicles/Her Car"));
    const Vec3 parked = car.transform().position();
    testing_support::runFrames(*e, 60 * 10);
    EXPECT_EQ(car.transform().position(), parked) << "her car left before the shot";
    hands.aim([] { return Vec3(0, 0, 40); }, 0, 10); // into the road, near no one
    hands.holder->Shoot();
    ASSERT_TRUE(Gun::shot);
    const float seconds = secondsUntil(GuiScript::failed, 90);
    ASSERT_TRUE(GuiScript::failed) << "her car never reached the junction";
    EXPECT_GT(seconds, 25); // 82 units at 3 a second, after half a second
    EXPECT_LT(seconds, 32);
    EXPECT_FALSE(AttackersSniper::escape) << "a shot into the road drew the lookout's fire";
}

} // namespace
