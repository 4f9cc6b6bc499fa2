// The market, the ring road, the park and the freight yard (Level5 to Level8): each loads cleanly
// as the mission its build index numbers, carries its mission rule, names whom to shoot in both
// languages and shows them from the first view with nothing in the way. Then what the rules leave
// to the scenes: a shot bystander or hostage loses without scoring (a scored kill would be the
// referee's win), and the park's two thieves win it in either order.

#include "ballistics/damage_manager_base.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "missions/ambush.h"
#include "missions/car_run.h"
#include "missions/level3.h"
#include "missions/level9a.h"
#include "missions/mission_objective.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"
#include "tests/marksman.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::the;

constexpr const char* Head = "Hips/Spine/Chest/Neck/Head";

struct Case {
    const char* scene;
    int buildIndex;
    const char* colour;   // the word of the English objective that tells the target apart
    const char* colourZh; // and of the Chinese one
    std::function<std::vector<SceneObject*>(Engine&)> targets; // whom its rule wants shot at the start
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.scene;
}

template <class Rule>
std::vector<SceneObject*> wantedBy(Engine& e) {
    std::vector<SceneObject*> people;
    for (const Rule* rule : e.findComponents<Rule>())
        rule->appendTargets(people);
    return people;
}

const Case Cases[] = {
    {"Level5", 8, "blue", "蓝", wantedBy<Level3>},
    {"Level6", 9, "orange", "橙", wantedBy<Level7a>},
    {"Level7", 10, "yellow", "黄", wantedBy<Level9a>},
    {"Level8", 11, "black", "黑", wantedBy<Level11>},
};

// A level scene with the player's hands on the rifle.
class LevelScene : public ::testing::Test {
protected:
    void load(const char* scene) { ASSERT_TRUE(hands.playFrom(*e, scene)); }
    Vec3 eye() const { return hands.gun->NormalCamera->transform().position(); }
    bool inView(Vec3 point, float share) const {
        const Vec3 v = hands.gun->NormalCamera->worldToViewport(point);
        const float edge = (1 - share) / 2;
        return v.z > 0 && v.x > edge && v.x < 1 - edge && v.y > edge && v.y < 1 - edge;
    }
    static Vec3 headOf(SceneObject& person) { return the(person.findChild(Head)).transform().position(); }
    bool lost() const {
        return GuiScript::Instance && GuiScript::Instance->FailUI &&
               GuiScript::Instance->FailUI->activeSelf();
    }
    bool won() const { return UIManager::Instance().GetPanel("WinPanel") != nullptr; }
    // A head shot at `person`, then frames until the win panel or the fail screen (at most 8 s).
    void headShot(SceneObject& person) {
        ASSERT_TRUE(hands.shootAt(person, Head, 0.08f));
        ASSERT_TRUE(hands.downWithin(person));
    }
    void waitForAnEnd(float seconds = 8) {
        for (int i = 0; i < static_cast<int>(60 * seconds) && !won() && !lost(); ++i)
            testing_support::runFrames(*e, 1);
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
};

class LevelsB : public LevelScene, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override { load(GetParam().scene); }
};

TEST_P(LevelsB, LoadsAsItsMissionWithItsRuleAndTheSceneScript) {
    for (const Log::Line& line : e->log().captured())
        EXPECT_NE(line.level, Log::Level::Error) << line.text;
    ASSERT_TRUE(GuiScript::Instance);
    EXPECT_EQ(e->scenes().activeBuildIndex(), GetParam().buildIndex) << "the build list moved the level";
    EXPECT_EQ(GuiScript::Instance->currentlevelno, GetParam().buildIndex - 2);
    EXPECT_FALSE(GetParam().targets(*e).empty()) << "the mission rule is missing or wants no one";
    EXPECT_NE(e->find("GameScene"), nullptr);
}

TEST_P(LevelsB, TheObjectiveNamesTheTargetByWhatHeWearsInBothLanguages) {
    const MissionObjective& objective = the(e->findComponent<MissionObjective>());
    EXPECT_NE(objective.objective.find(GetParam().colour), std::string::npos) << objective.objective;
    EXPECT_NE(objective.objectiveChinese.find(GetParam().colourZh), std::string::npos)
        << objective.objectiveChinese;
    EXPECT_TRUE(objective.targets.empty()) << "the mission rule and the referee judge the win, not the line";
}

TEST_P(LevelsB, TheFirstViewShowsEveryTargetWithNothingInTheWay) {
    for (SceneObject* target : GetParam().targets(*e)) {
        const Vec3 head = headOf(*target);
        EXPECT_TRUE(inView(head, 0.9f)) << target->name() << " is not in the first view";
        const float d = math::distance(eye(), head);
        EXPECT_GT(d, 60) << target->name();
        EXPECT_LT(d, 350) << target->name();
        RayHit seen;
        ASSERT_TRUE(PhysicsWorld::of(*e).castRay(eye(), head - eye(), seen, d + 5));
        EXPECT_TRUE(seen.object == target || seen.object->isDescendantOf(*target))
            << "the view of " << target->name() << " is blocked by " << seen.object->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelsB, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.scene);
                         });

using LevelsBRules = LevelScene;

TEST_F(LevelsBRules, AShotShopperLosesTheMarketWithoutScoring) {
    load("Level5");
    SceneObject& shopper = the(e->find("People/Idler 0"));
    headShot(shopper);
    EXPECT_EQ(General::score, 0);
    waitForAnEnd();
    EXPECT_TRUE(lost());
    EXPECT_FALSE(won());
}

TEST_F(LevelsBRules, TheHostageShotLosesAndTheThiefShotWins) {
    load("Level6");
    // From the roof the thief sits between her and the rifle: she dies as a stray bullet would kill her.
    SceneObject& hostage = the(e->find("Stolen Car/Stolen Saloon/Hostage"));
    for (DamageManagerBase* handler : hostage.getComponents<DamageManagerBase>())
        if (handler->enabled()) handler->hp = 0;
    ASSERT_TRUE(hands.downWithin(hostage));
    EXPECT_EQ(General::score, 0);
    waitForAnEnd();
    EXPECT_TRUE(lost()) << "killing the hostage did not lose";

    load("Level6");
    SceneObject& thief = the(e->find("Stolen Car/Stolen Saloon/Car Thief"));
    headShot(thief);
    waitForAnEnd();
    EXPECT_TRUE(won());
}

// Either thief first: the first kill stops the bike (it drops, riderless, when he is the first), the
// second wins. The rider has no walking body of his own, which would throw a stopped bike he sits
// on into the sky.
class ParkThieves : public LevelScene, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override { load("Level7"); }
};

TEST_P(ParkThieves, AreWonByBothInEitherOrder) {
    SceneObject& rider = the(e->find("Thief/Stolen Motorbike/Bike Thief"));
    SceneObject& lookout = the(e->find("People/Lookout"));
    const SceneObject& bike = the(e->find("Thief/Stolen Motorbike"));
    const bool riderFirst = GetParam();
    headShot(riderFirst ? rider : lookout);
    testing_support::runFrames(*e, 60);
    EXPECT_FALSE(won()) << "one thief down already won";
    EXPECT_LT(bike.transform().position().y, 1) << "the bike left the ground";
    headShot(riderFirst ? lookout : rider);
    waitForAnEnd();
    EXPECT_TRUE(won());
    EXPECT_FALSE(lost());
}

INSTANTIATE_TEST_SUITE_P(Order, ParkThieves, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "RiderFirst" : "LookoutFirst");
                         });

// The time a first shot that hits no one leaves the player: from the shot to the loss (the
// hitman in the hall, the lookout through the west gate, the gunmen's rifles) or, on the ring
// road whose loss waits for the countdown, to the stolen car at the tunnel.
struct Pressure {
    const char* scene;
    Vec3 harmless; // where the shot goes
    float atLeast, atMost;
};

std::ostream& operator<<(std::ostream& out, const Pressure& p) {
    return out << p.scene;
}

class TimeAfterTheFirstShot : public LevelScene, public ::testing::WithParamInterface<Pressure> {
protected:
    void SetUp() override { load(GetParam().scene); }
};

TEST_P(TimeAfterTheFirstShot, IsTwentyToSixtySeconds) {
    hands.aim([] { return GetParam().harmless; }, 2);
    hands.holder->Shoot();
    ASSERT_TRUE(Gun::shot);
    const Level7a* car = e->findComponent<Level7a>();
    auto over = [&] { return car ? car->distance < CarRun::EscapeDistance : lost(); };
    int frames = 0;
    for (; frames < 60 * 90 && !over(); ++frames)
        testing_support::runFrames(*e, 1);
    EXPECT_TRUE(over()) << "nothing was lost in 90 s";
    EXPECT_EQ(General::score, 0) << "the harmless shot hit someone";
    EXPECT_GE(frames / 60.0f, GetParam().atLeast);
    EXPECT_LE(frames / 60.0f, GetParam().atMost);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TimeAfterTheFirstShot,
                         ::testing::Values(Pressure{"Level5", Vec3(0, 0.2f, 60), 20, 60},
                                           Pressure{"Level6", Vec3(0, 0.1f, 40), 20, 60},
                                           Pressure{"Level7", Vec3(80, 0.1f, 65), 20, 60},
                                           Pressure{"Level8", Vec3(0, 0.1f, 30), 20, 60}),
                         [](const ::testing::TestParamInfo<Pressure>& param) {
                             return std::string(param.param.scene);
                         });

} // namespace
