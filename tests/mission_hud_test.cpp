// The mission HUD in a scene, through the one template a mission places (Rigs/MissionPlayer): its
// counters and referee are wired to the rig, and every button of the classic screens calls the
// referee by data.

#include "ballistics/player_health.h"
#include "core/main_menu_statics.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/touch_pad.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_bar.h"
#include "rifle/general.h"
#include "rifle/gui_script.h"
#include "rifle/gun.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;
using testing_support::the;

class MissionHud : public ::testing::Test {
protected:
    void SetUp() override {
        e = testing_support::makeTestEngine(); // the range carries the mission player and its HUD
        Input::of(*e);
        ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
        frames(1);
        referee = GuiScript::Instance;
        counters = e->findComponent<General>();
        ASSERT_TRUE(referee && counters);
    }
    void frames(int n) { testing_support::runFrames(*e, n); }
    // By path below the mission player, hidden or not.
    SceneObject& object(const std::string& path) {
        return the(the(e->find("MissionPlayer")).findChild(path));
    }
    void click(const std::string& path) {
        auto* button = object(path).getComponent<Button>();
        ASSERT_TRUE(button) << path;
        button->click();
        frames(1);
    }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }

    std::unique_ptr<Engine> e;
    GuiScript* referee = nullptr;
    General* counters = nullptr;
    const std::string hud = "MissionHud/HudCanvas/";
    const std::string touch = "Player/TouchSystem/TouchControls";
};

TEST_F(MissionHud, TheCountersAndRefereeAreWiredToTheRig) {
    for (const char* field :
         {"HealthBar", "Scoring", "timerBox", "counterbox", "cashtext", "DistanceToTarget", "Ruler", "Zoomer",
          "Touchpad", "Zoomrect", "TouchSensitivityPanel", "GunScript", "SensButton", "timegiven",
          "healthGiven"}) {
        SCOPED_TRACE(field);
        const FieldInfo* f = counters->type().field(field);
        ASSERT_TRUE(f);
        const bool set = f->kind == FieldKind::ObjectRef
                             ? static_cast<const Ref<SceneObject>*>(f->address(*counters))->get() != nullptr
                             : f->refTarget(f->address(*counters)) != nullptr;
        EXPECT_TRUE(set);
    }
    for (const char* field : {"Pauseui", "FailUI", "QuitUI", "TouchSensitivityPanel", "Gunn", "generalScript",
                              "buttonsound", "ZoomRect", "ActionCameraa"}) {
        SCOPED_TRACE(field);
        const FieldInfo* f = referee->type().field(field);
        ASSERT_TRUE(f);
        EXPECT_TRUE(static_cast<const Ref<SceneObject>*>(f->address(*referee))->get());
    }
    // The touch controls come half a second in.
    EXPECT_FALSE(shown(touch));
    frames(30);
    EXPECT_TRUE(shown(touch));
}

TEST_F(MissionHud, PauseHoldsTheGameUntilResumeAndQuitAsksFirst) {
    frames(30);
    click(hud + "PauseButton");
    EXPECT_TRUE(shown(hud + "PauseScreen"));
    EXPECT_FLOAT_EQ(e->time().scale(), 0);
    EXPECT_FALSE(shown(touch)); // the fire button is not drawn over the pause screen
    click(hud + "PauseScreen/Window/Resume");
    EXPECT_FALSE(shown(hud + "PauseScreen"));
    EXPECT_FLOAT_EQ(e->time().scale(), 1);
    EXPECT_TRUE(shown(touch));

    click(hud + "PauseButton");
    click(hud + "PauseScreen/Window/Quit");
    EXPECT_FALSE(shown(hud + "PauseScreen"));
    EXPECT_TRUE(shown(hud + "QuitScreen"));
    EXPECT_FLOAT_EQ(e->time().scale(), 0);
    click(hud + "QuitScreen/Window/No");
    EXPECT_FALSE(shown(hud + "QuitScreen"));
    EXPECT_FLOAT_EQ(e->time().scale(), 1);
    EXPECT_TRUE(shown(touch));

    // Restart from the pause screen: the new mission runs.
    click(hud + "PauseButton");
    click(hud + "PauseScreen/Window/Restart");
    frames(1);
    EXPECT_FALSE(shown(hud + "PauseScreen"));
    EXPECT_FLOAT_EQ(e->time().scale(), 1);
}

TEST_F(MissionHud, TheSliderSetsThePadsFactorAndTheSensitivityPanelOpensAndCloses) {
    Gun& gun = the(the(referee->Gunn).getComponent<Gun>());
    auto& slider = the(object("Player/ZoomCanvas/ZoomSlider").getComponent<ScrollBar>());
    auto& pad = the(object(touch).getComponent<TouchPad>());
    gun.Zooming = true;
    frames(2);
    slider.setValue(0.5f);
    EXPECT_FLOAT_EQ(pad.sensitivity, 0.5f);
    EXPECT_TRUE(shown("Player/ZoomCanvas/ZoomSlider/Parts/Ruler"));
    slider.setValue(0.1f);
    EXPECT_FLOAT_EQ(pad.sensitivity, 5);

    click(hud + "SensButton");
    EXPECT_TRUE(shown(hud + "TouchSensitivityPanel"));
    EXPECT_FALSE(object("Player/ZoomCanvas/ZoomSlider").activeSelf());
    click(hud + "TouchSensitivityPanel/Window/Back");
    EXPECT_FALSE(shown(hud + "TouchSensitivityPanel"));
    EXPECT_TRUE(object("Player/ZoomCanvas/ZoomSlider").activeSelf());

    click(hud + "SensButton");
    click(hud + "TouchSensitivityPanel/Window/HideButton");
    EXPECT_FALSE(shown(hud + "TouchSensitivityPanel"));
    EXPECT_FALSE(shown(hud + "SensButton"));
}

TEST_F(MissionHud, ALossShowsTheFailScreenWhoseButtonsLeaveTheMission) {
    // The range sits past the numbered missions (mission 28), where the referee looks at no health
    // of its own: the proving ground's rule carries the report through the referee's 3 s delay.
    PlayerHealth::health = 0;
    frames(1);
    GuiScript::failed = true;
    referee->FailFuction();
    frames(200);
    EXPECT_TRUE(shown(hud + "FailScreen"));
    const int index = e->scenes().activeBuildIndex();
    click(hud + "FailScreen/Window/Restart");
    EXPECT_EQ(e->scenes().activeBuildIndex(), index);
    EXPECT_FALSE(shown(hud + "FailScreen")); // a fresh mission

    object(hud + "FailScreen").setActive(true);
    MainMenuStatics::splashcheck = true;
    MainMenuStatics::leveltoload = 5;
    the(object(hud + "FailScreen/Window/MainMenu").getComponent<Button>()).click();
    EXPECT_FALSE(MainMenuStatics::splashcheck);
    EXPECT_EQ(MainMenuStatics::leveltoload, 0);

    the(object(hud + "FailScreen/Window/Next").getComponent<Button>()).click();
    EXPECT_TRUE(GuiScript::nextbool);
    frames(1);
    EXPECT_EQ(e->scenes().activeBuildIndex(), GuiScript::NextSceneIndex);
}

} // namespace
