// The referee: the score each mission needs, the win (cash paid once, progress keys, the win
// panel 2.5 s later), the loss (from the player's health and from escapes, the fail delay, the
// fail screen), and the classic screens' buttons.

#include "ballistics/player_health.h"
#include "core/main_menu_statics.h"
#include "core/pref_keys.h"
#include "engine/core/component_type.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/pref_store.h"
#include "rifle/camera_shake.h"
#include "rifle/mission_escapes.h"
#include "tests/mission_test_support.h"
#include "ui/ui_manager.h"
#include "ui/win_panel.h"

#include <array>
#include <functional>
#include <optional>

namespace {

using mission_testing::MissionTest;

// Counts how often its object is shown.
struct ShowCounter : engine::Component {
    int shown = 0;
    void onEnable() override { ++shown; }
};

bool winPanelUp() {
    return UIManager::Instance().GetPanel<WinPanel>() != nullptr;
}

TEST_F(MissionTest, EachMissionsKillScoreThatWinsIt) {
    // Missions 2-7, 9, 17, 19-23: 10; 8, 13: 20; 10-12, 30: 30; 15, 16: 60; 14, 18: 100; others never.
    const std::array<std::optional<int>, 32> needed{
        std::nullopt, std::nullopt, 10, 10,           10,           10,           10,
        10,           20,           10, 30,           30,           30,           20,
        100,          60,           60, 10,           100,          10,           10,
        10,           10,           10, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, 30, std::nullopt};
    enter(4);
    frames(1);
    for (int mission = 0; mission < static_cast<int>(needed.size()); ++mission) {
        SCOPED_TRACE(mission);
        referee->currentlevelno = mission;
        for (const int score : {0, 10, 20, 30, 60, 90, 100, 1000}) {
            GuiScript::completed = false;
            General::score = score;
            referee->cancelAllScheduled();
            referee->ComlpleteFuction();
            EXPECT_EQ(referee->isScheduled("CompleteActive"), needed[mission] && score >= *needed[mission])
                << "score " << score;
            EXPECT_FALSE(GuiScript::completed) << "a win is handled once per raise";
        }
    }
}

TEST_F(MissionTest, AWinPaysTheMissionsCashOnceAndShowsTheWinPanelTwoAndAHalfSecondsLater) {
    e->prefs().setInt(PrefKeys::cash.name, 50);
    enter(10); // mission 8: 20 score
    engine::SceneObject* camera = e->createObject("ActionCamera");
    referee->ActionCameraa = camera;
    frames(1);
    General::cash = 300;
    General::score = 10;
    referee->ComlpleteFuction();
    EXPECT_FALSE(referee->isScheduled("CompleteActive")) << "10 is not enough for mission 8";
    General::score = 20;
    referee->ComlpleteFuction();
    EXPECT_EQ(cashSaved(), 350);
    run(2.4f);
    EXPECT_FALSE(winPanelUp());
    EXPECT_FALSE(camera->activeSelf()) << "the bullet camera goes after 2 s";
    run(0.2f);
    EXPECT_TRUE(winPanelUp());
    referee->ComlpleteFuction();
    referee->RestartButton(); // leaving pays only what was not paid yet
    EXPECT_EQ(cashSaved(), 350);
    // A script raises the win again after another kill earned more: only the new cash is paid.
    General::cash = 400;
    GuiScript::completed = true;
    referee->ComlpleteFuction();
    EXPECT_EQ(cashSaved(), 450);
}

TEST_F(MissionTest, AScriptRaisedWinCompletesAMissionTheScoreNeverWins) {
    enter(27); // mission 25
    frames(1);
    General::score = 500;
    referee->ComlpleteFuction();
    EXPECT_FALSE(referee->isScheduled("CompleteActive"));
    GuiScript::completed = true;
    referee->ComlpleteFuction();
    EXPECT_TRUE(referee->isScheduled("CompleteActive"));
}

// "Level2" to "Level13" by the scene's name, "Level14" to "Level20" by build index.
TEST_F(MissionTest, ProgressKeysByTheScenesNameOrItsBuildIndex) {
    struct Case {
        int buildIndex; // the scene is named "Level" + (index − 2)
        const char* written;
    };
    for (const Case c : std::array<Case, 5>{
             {{3, nullptr}, {4, "Level2"}, {11, "Level9"}, {16, "Level16"}, {20, "Level20"}}}) {
        SCOPED_TRACE(c.buildIndex);
        e->prefs().eraseAll();
        enter(c.buildIndex);
        frames(1);
        referee->Preferences();
        EXPECT_EQ(referee->levelonce, c.written != nullptr);
        for (int n = 0; n <= 22; ++n) {
            const std::string key = PrefKeys::numbered(PrefKeys::Level, n);
            EXPECT_EQ(e->prefs().getInt(key, 0), c.written && key == c.written ? 1 : 0) << key;
        }
    }
}

// Twenty enemy bullets take the player from 100 to 0; the twentieth reports the loss, and in a
// mission judged by the health bar the fail screen comes 0.2 s later, once, with no cash paid.
TEST_F(MissionTest, TwentyBulletsOfFiveLoseTheMissionAndShowTheFailScreenOnce) {
    enter(11); // mission 9
    auto* counter = failScreen->addComponent<ShowCounter>();
    frames(1);
    General::cash = 100;
    PlayerHealth& health = testing_support::the(player->getComponent<PlayerHealth>());
    auto* shake = e->createObject("View")->addComponent<CameraSHake>();
    health.shaker = &shake->object();
    health.ApplyDamage(5);
    EXPECT_FLOAT_EQ(PlayerHealth::health, 95);
    EXPECT_FLOAT_EQ(shake->shake, 0.02f) << "each hit shakes the view";
    for (int i = 2; i <= 19; ++i)
        health.ApplyDamage(5);
    EXPECT_FLOAT_EQ(PlayerHealth::health, 5);
    EXPECT_FALSE(referee->isScheduled("FailActive"));
    health.ApplyDamage(5);
    EXPECT_FLOAT_EQ(PlayerHealth::health, 0);
    EXPECT_FALSE(GuiScript::failed) << "the report was handled";
    run(0.1f);
    EXPECT_FALSE(failScreen->activeSelf());
    run(0.15f);
    EXPECT_TRUE(failScreen->activeSelf());
    health.ApplyDamage(5); // a late bullet reports again
    run(0.5f);
    EXPECT_EQ(counter->shown, 1);
    EXPECT_EQ(cashSaved(), 0) << "a single report does not wait out the fail delay";
    referee->MainMenuButton();
    EXPECT_EQ(cashSaved(), 100) << "leaving pays the mission's cash";
}

// An escape reported every frame counts the delay down one frame time per report; when it has
// run out the cash is paid, once, and the fail screen shows.
TEST_F(MissionTest, TheFailDelayCountsDownOneFrameTimePerReport) {
    enter(5); // mission 3: the escape of Level1
    auto* counter = failScreen->addComponent<ShowCounter>();
    frames(1);
    General::cash = 70;
    MissionEscapes::Level1 = true;
    auto report = [&] {
        GuiScript::failed = true;
        referee->FailFuction();
    };
    report();
    EXPECT_NEAR(referee->delaytimer, 3 - 1.0f / 60, 1e-5f);
    EXPECT_TRUE(GuiScript::failed) << "an escape keeps the loss raised";
    frames(1);
    EXPECT_NEAR(referee->delaytimer, 3 - 1.0f / 60, 1e-5f) << "frames without a report change nothing";
    int reports = 1;
    while (referee->delaytimer > 0 && reports < 400) {
        frames(1);
        report();
        ++reports;
    }
    EXPECT_NEAR(reports, 180, 1);
    EXPECT_EQ(cashSaved(), 70);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        report();
    }
    EXPECT_EQ(cashSaved(), 70) << "paid once";
    EXPECT_TRUE(failScreen->activeSelf());
    EXPECT_EQ(counter->shown, 1);
    MissionEscapes::Level1 = false;
}

// Restart loads the current index, next index 1, main menu index 22, each with its flags.
TEST_F(MissionTest, TheClassicButtonsLoadTheirScenes) {
    struct Case {
        const char* button;
        std::function<void(GuiScript&)> press;
        int from, to;
    };
    const std::array<Case, 3> cases{{{"restart", [](GuiScript& g) { g.RestartButton(); }, 9, 9},
                                     {"next", [](GuiScript& g) { g.NextButton(); }, 9, 1},
                                     {"main menu", [](GuiScript& g) { g.MainMenuButton(); }, 9, 22}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MainMenuStatics::levelsMenu = false;
        MainMenuStatics::splashcheck = true;
        MainMenuStatics::leveltoload = 7;
        enter(c.from);
        frames(1);
        General::cash = 40;
        const int before = cashSaved();
        c.press(*referee);
        frames(1);
        EXPECT_EQ(e->scenes().activeBuildIndex(), c.to);
        const bool next = std::string(c.button) == "next";
        EXPECT_EQ(cashSaved() - before, next ? 0 : 40);
        EXPECT_EQ(MainMenuStatics::levelsMenu, next);
        EXPECT_EQ(MainMenuStatics::splashcheck, std::string(c.button) == "restart");
        EXPECT_EQ(MainMenuStatics::leveltoload, std::string(c.button) == "main menu" ? 0 : 7);
        EXPECT_EQ(GuiScript::nextbool, next);
    }
}

TEST_F(MissionTest, MainMenuFromATimedSceneKeepsTheBestTimeAndScore) {
    e->prefs().setFloat(PrefKeys::Timer.name, 80);
    e->prefs().setInt(PrefKeys::FreeScore.name, 50);
    enter(2);
    frames(1);
    counters->timer = 95.3f;
    referee->MainMenuButton();
    EXPECT_FLOAT_EQ(e->prefs().getFloat(PrefKeys::Timer.name, 0), 95.3f);
    frames(1);
    enter(3);
    frames(1);
    General::score = 40;
    referee->MainMenuButton();
    EXPECT_EQ(e->prefs().getInt(PrefKeys::FreeScore.name, 0), 50) << "only a higher score is kept";
    frames(1);
    enter(3);
    frames(1);
    General::score = 70;
    referee->MainMenuButton();
    EXPECT_EQ(e->prefs().getInt(PrefKeys::FreeScore.name, 0), 70);
}

TEST_F(MissionTest, PauseHidesTheBulletCameraAndResumeShowsItAgain) {
    enter(6);
    engine::SceneObject* camera = e->createObject("ActionCamera");
    referee->ActionCameraa = camera;
    frames(1);
    referee->PauseButton();
    frames(1);
    EXPECT_TRUE(pauseScreen->activeSelf());
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(e->time().scale(), 0);
    referee->ResumeButton();
    frames(1);
    EXPECT_FALSE(pauseScreen->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_EQ(e->time().scale(), 1);
}

} // namespace

REGISTER_COMPONENT(ShowCounter);
