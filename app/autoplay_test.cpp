// The marksman bot in the shooting range: it holds its fire while a bystander stands in front of
// each man it is sent to shoot, and wins once they step aside, with every bystander alive.

#include "app/autoplay.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/widgets/widgets.h"
#include "rifle/gun.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;
using testing_support::the;

class MarksmanBot : public ::testing::Test {
protected:
    void SetUp() override {
        Input::of(*e).setScreenSize({1280, 720});
        Widgets::of(*e);
        ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
    }
    // Frames with the bot's hands in each, and `between` run before each.
    template <class Between>
    void play(float seconds, Between between) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && bot.outcome() == MissionOutcome::Running; ++i) {
            between();
            bot.beforeFrame();
            e->frame(1.0 / 60.0);
        }
    }
    // Puts `who` a step in front of `person`, towards the player's tower.
    void standInFront(SceneObject& who, const SceneObject& person) {
        const Vec3 feet = person.transform().position();
        const Vec3 towards = math::normalizedOrZero(Vec3(-feet.x, 0, -feet.z));
        who.transform().setPosition(feet + towards * 0.8f);
    }

    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
    Autoplay bot{*e, AutoplayMode::Marksman, 1.0 / 60.0};
};

TEST_F(MarksmanBot, HoldsFireWhileABystanderStandsInTheLineAndWinsWhenHeStepsAside) {
    SceneObject& nearTarget = the(e->find("People/Target 140"));
    SceneObject& farTarget = the(e->find("People/Target 300"));
    SceneObject& man = the(e->find("People/Bystander 115"));
    SceneObject& officer = the(e->find("People/Police 170"));
    play(8, [&] {
        standInFront(man, nearTarget);
        standInFront(officer, farTarget);
    });
    EXPECT_EQ(bot.shots(), 0);
    EXPECT_FALSE(Gun::shot);
    EXPECT_EQ(bot.outcome(), MissionOutcome::Running);

    man.transform().setPosition({30, 0, 115});
    officer.transform().setPosition({30, 0, 170});
    play(30, [] {});
    EXPECT_EQ(bot.outcome(), MissionOutcome::Won);
    EXPECT_GE(bot.shots(), 2);
    EXPECT_TRUE(man.activeInHierarchy());
    EXPECT_TRUE(officer.activeInHierarchy());
}

} // namespace
