// The mission scenes of the classic slots and of Level13-18, played through from the build list:
// each loads cleanly as the mission its build index numbers, a marksman who shoots its targets
// wins it, and a player who never fires loses it (a target gets away, the gunmen wear him down,
// or the two-minute countdown runs out).

#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "missions/escape_script.h"
#include "missions/frame_script.h"
#include "missions/mission_objective.h"
#include "rifle/gui_script.h"
#include "rifle/player_health_statics.h"
#include "tests/marksman.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::the;

enum class IdleLoss { Escape, Gunmen, Countdown };

struct Case {
    const char* scene;
    IdleLoss idle;
    float idleSeconds; // the loss comes within this much game time
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.scene;
}

class ClassicScene : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_TRUE(hands.playFrom(*e, GetParam().scene));
        objective = e->findComponent<MissionObjective>();
        ASSERT_TRUE(objective);
    }
    bool failScreenShown() const {
        return GuiScript::Instance && GuiScript::Instance->FailUI &&
               GuiScript::Instance->FailUI->activeSelf();
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    testing_support::Marksman hands;
    MissionObjective* objective = nullptr;
};

TEST_P(ClassicScene, LoadsAsTheMissionItsBuildIndexNumbers) {
    for (const Log::Line& line : e->log().captured())
        EXPECT_NE(line.level, Log::Level::Error) << line.text;
    ASSERT_TRUE(GuiScript::Instance);
    EXPECT_GE(e->scenes().activeBuildIndex(), 2);
    EXPECT_EQ(GuiScript::Instance->currentlevelno, e->scenes().activeBuildIndex() - 2);
}

TEST_P(ClassicScene, AMarksmanWinsIt) {
    // Whom the mission's rules want shot now, as the autoplay bot asks them.
    auto wanted = [this] {
        std::vector<SceneObject*> people;
        for (const MissionTargets* rule : e->findComponents<MissionObjective>())
            rule->appendTargets(people);
        for (const MissionTargets* rule : e->findComponents<EscapeScript>())
            rule->appendTargets(people);
        for (const MissionTargets* rule : e->findComponents<FrameScript>())
            rule->appendTargets(people);
        return people;
    };
    auto won = [] { return UIManager::Instance().GetPanel("WinPanel") != nullptr; };
    int shots = 0;
    for (int wait = 0; wait < 60 * 90 && !won() && shots < 40; ++wait) {
        const std::vector<SceneObject*> people = wanted();
        if (people.empty()) {
            testing_support::runFrames(*e, 1); // no one to shoot yet, or the win is on its way
            continue;
        }
        // Gunmen walk in and out of cover: a miss is simply tried again.
        Ref<SceneObject> person = people.front();
        ASSERT_TRUE(hands.shootAt(the(person), "Hips/Spine/Chest/Neck/Head", 0.08f));
        ++shots;
        for (int frame = 0; frame < 60 * 6 && person && person->activeInHierarchy(); ++frame)
            testing_support::runFrames(*e, 1); // the bullet camera slows time
    }
    testing_support::runFrames(*e, 60 * 4);
    EXPECT_TRUE(won()) << "the win panel did not open after " << shots << " shots";
    EXPECT_FALSE(failScreenShown());
}

TEST_P(ClassicScene, APlayerWhoNeverFiresLosesIt) {
    const Case& c = GetParam();
    const int frames = static_cast<int>(c.idleSeconds * 60);
    bool lost = false;
    for (int i = 0; i < frames && !lost; i += 30) {
        testing_support::runFramesUndrawn(*e, 30);
        lost = c.idle == IdleLoss::Countdown ? UIManager::Instance().GetPanel("LostPanel") != nullptr
                                             : failScreenShown();
    }
    EXPECT_TRUE(lost) << "no loss within " << c.idleSeconds << " s";
    EXPECT_FALSE(objective->won());
    if (c.idle == IdleLoss::Gunmen) {
        EXPECT_LE(PlayerHealthStatics::health, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ClassicScene,
    ::testing::Values(Case{"Survival", IdleLoss::Gunmen, 120}, Case{"ScoreMode", IdleLoss::Countdown, 125},
                      Case{"Thief", IdleLoss::Escape, 70}, Case{"Escort", IdleLoss::Escape, 70},
                      Case{"Level13", IdleLoss::Escape, 70}, Case{"Level14", IdleLoss::Countdown, 125},
                      Case{"Level15", IdleLoss::Countdown, 125}, Case{"Level16", IdleLoss::Countdown, 125},
                      Case{"Level17", IdleLoss::Countdown, 125}, Case{"Level18", IdleLoss::Escape, 70}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.scene); });

} // namespace
