// The bank street (Level9), the docks (Level10), the bank forecourt (Level11) and the night
// rooftops (Level12), each played as its mission script decides: the scene loads cleanly with its
// script, its objective in both languages and its counters; the people to shoot stand in the
// player's first view within rifle range with nothing in the way; and a player who never fires
// loses when the target (or the convoy, or the getaway van) gets where it is going, in the time
// the scene's story gives.

#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "missions/convoy.h"
#include "missions/level7.h"
#include "missions/mission_objective.h"
#include "missions/mission_targets.h"
#include "missions/person_run.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"
#include "rifle/mission_escapes.h"
#include "tests/marksman.h"
#include "tests/mission_view.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"
#include "ui/scene_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::the;

struct Level {
    const char* scene;
    int buildIndex;
    std::vector<const char*> targets; // paths of the people whose kills win it
    const char* wears;                // what the English objective names them by
    const char* wearsChinese;         // and the Chinese
    float escapeSeconds;              // when an idle player's target gets away, about
    float afterShot[2];               // the least and most seconds it takes from a first shot at once
    bool (*carriesScript)(Engine&);   // the mission script the row names is in the scene
};

void PrintTo(const Level& level, std::ostream* out) {
    *out << level.scene;
}

template <class Script>
bool carries(Engine& e) {
    return e.findComponent<Script>() != nullptr;
}

const std::vector<Level>& levels() {
    static const std::vector<Level> all = {
        {"Level9",
         12,
         {"People/Criminal", "People/Officer 0", "People/Officer 1"},
         "red jacket",
         "红夹克",
         50,
         {15, 30},
         carries<Level6>},
        {"Level10",
         13,
         {"Convoy/Brothers' Car/Elder Brother", "Convoy/Brothers' Car/Younger Brother"},
         "white suits",
         "白西装",
         100,
         {35, 60},
         carries<Level20>},
        {"Level11",
         14,
         {"People/Robber 0", "People/Robber 1", "People/Robber 2"},
         "black and olive",
         "橄榄色",
         85,
         {40, 65},
         carries<Level7>},
        {"Level12",
         15,
         {"People/Runner", "People/Bodyguard"},
         "red jacket",
         "红夹克",
         55,
         {45, 60},
         carries<Level8>},
    };
    return all;
}

class LevelsC : public ::testing::TestWithParam<Level> {
protected:
    void SetUp() override { ASSERT_TRUE(hands.playFrom(*e, GetParam().scene)); }
    // Runs until the mission's own escape flag (or, for the convoy, the referee's loss flag) is
    // up; the seconds of game time it took, or -1 within `limit`.
    float secondsUntilEscape(float limit) {
        const std::string scene = GetParam().scene;
        auto escaped = [&] {
            if (scene == "Level9") return MissionEscapes::Level6;
            if (scene == "Level11") return MissionEscapes::Level7;
            if (scene == "Level12") return MissionEscapes::Level8;
            return GuiScript::failed;
        };
        const double start = e->time().now();
        while (e->time().now() - start < limit) {
            if (escaped()) return static_cast<float>(e->time().now() - start);
            testing_support::runFrames(*e, 1);
        }
        return -1;
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
};

TEST_P(LevelsC, LoadsWithItsScriptObjectiveAndCounters) {
    for (const Log::Line& line : e->log().captured())
        EXPECT_NE(line.level, Log::Level::Error) << line.text;
    EXPECT_EQ(e->scenes().activeBuildIndex(), GetParam().buildIndex);
    ASSERT_TRUE(GuiScript::Instance);
    EXPECT_EQ(GuiScript::Instance->currentlevelno, GetParam().buildIndex - 2);
    EXPECT_TRUE(e->findComponent<GameScene>());
    EXPECT_TRUE(e->findComponent<General>());
    EXPECT_TRUE(GetParam().carriesScript(*e)) << "the mission script is missing";

    // The objective only shows the line: the script judges.
    const MissionObjective& objective = the(e->findComponent<MissionObjective>());
    EXPECT_NE(objective.objective.find(GetParam().wears), std::string::npos) << objective.objective;
    EXPECT_NE(objective.objectiveChinese.find(GetParam().wearsChinese), std::string::npos)
        << objective.objectiveChinese;

    // Whoever the rules point the player at is one of the people the story names.
    std::vector<SceneObject*> pointedAt;
    for (Component* c : e->findComponents<Component>())
        if (const auto* rule = dynamic_cast<const MissionTargets*>(c)) rule->appendTargets(pointedAt);
    for (const char* path : GetParam().targets)
        EXPECT_NE(std::find(pointedAt.begin(), pointedAt.end(), e->find(path)), pointedAt.end())
            << path << " is not a target of any rule";
}

TEST_P(LevelsC, TheTargetsStandInTheFirstViewInRangeWithNothingInTheWay) {
    const Transform& eye = hands.gun->NormalCamera->transform();
    for (const char* path : GetParam().targets) {
        const SceneObject& person = the(e->find(path));
        const Vec3 at = testing_support::chest(person);
        EXPECT_TRUE(testing_support::inView(*hands.gun->NormalCamera, at, 0.9f))
            << path << " is not in the first view";
        const float distance = math::distance(eye.position(), at);
        EXPECT_GT(distance, 50) << path;
        EXPECT_LT(distance, 350) << path;
        RayHit seen;
        ASSERT_TRUE(PhysicsWorld::of(*e).castRay(eye.position(), at - eye.position(), seen, distance + 5))
            << path;
        EXPECT_TRUE(seen.object == &person || seen.object->isDescendantOf(person))
            << "the view of " << path << " is blocked by " << seen.object->name();
    }
}

TEST_P(LevelsC, AnIdlePlayersTargetGetsAwayInTheStorysTime) {
    EXPECT_FALSE(Gun::shot);
    const float seconds = secondsUntilEscape(GetParam().escapeSeconds + 15);
    ASSERT_GE(seconds, 0) << "nothing got away";
    EXPECT_GT(seconds, GetParam().escapeSeconds - 10);
    EXPECT_EQ(General::score, 0);
}

TEST_P(LevelsC, AFirstShotLeavesThePlayerTheStorysTime) {
    // A shot into the ground short of the action, where it hurts no one.
    const Vec3 eye = hands.gun->NormalCamera->transform().position();
    hands.aim([&] { return Vec3(eye.x, 0, 25); }, 0, 30);
    hands.holder->Shoot();
    ASSERT_TRUE(Gun::shot);
    const float seconds = secondsUntilEscape(GetParam().afterShot[1] + 10);
    ASSERT_GE(seconds, 0) << "nothing got away";
    EXPECT_GE(seconds, GetParam().afterShot[0]);
    EXPECT_LE(seconds, GetParam().afterShot[1]);
    EXPECT_EQ(General::score, 0);
}

INSTANTIATE_TEST_SUITE_P(Missions, LevelsC, ::testing::ValuesIn(levels()),
                         [](const ::testing::TestParamInfo<Level>& row) {
                             return std::string(row.param.scene);
                         });

} // namespace
