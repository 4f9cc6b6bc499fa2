// The back key over the menu flow's panels: a mission pauses and resumes, the main menu asks
// whether to quit, any other panel closes, a finished mission goes home, and what the publisher
// layer shows over the game takes the key first.

#include "bridge/publisher_screen.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/input_test_support.h"
#include "ui/exit_panel.h"
#include "ui/game_panel.h"
#include "ui/load_panel.h"
#include "ui/main_panel.h"
#include "ui/pause_panel.h"
#include "ui/setting_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_test_support.h"
#include "ui/win_panel.h"

namespace {

// Drives the whole input path: `press` feeds key events to the engine's Input and lets frames run,
// and `live` reads the outcome from the manager.
struct BackKeyTest : PanelFlowTest {
    BackKeyTest() { answerChannel(R"({"showExit": true})"); }

    // Time runs after each event, so that frames see the key go down before the release arrives.
    // One press takes 0.5 s in all.
    void press(SDL_Keycode key = SDLK_ESCAPE) {
        engine::Input& input = engine::Input::of(*e);
        input.handleEvent(input_testing::key(true, key));
        run(0.25f);
        input.handleEvent(input_testing::key(false, key));
        run(0.25f);
    }
    UIManager& ui() { return UIManager::Instance(); }
    template <class T>
    bool live() {
        // The manager may still return a panel that is dropping out, so a null check alone would
        // count a closing panel as open.
        T* panel = ui().GetPanel<T>();
        return panel && !panel->Hiding();
    }
};

TEST_F(BackKeyTest, InAMissionItPausesAndThenResumes) {
    ASSERT_TRUE(e->scenes().loadNow("Level1"));
    run(0.5f);
    ASSERT_TRUE(live<GamePanel>());
    press();
    EXPECT_TRUE(live<PausePanel>());
    EXPECT_EQ(e->time().scale(), 0);
    press(SDLK_AC_BACK); // the phone's back button does the same
    EXPECT_FALSE(live<PausePanel>());
    // Time has to run again for the pause panel to finish leaving, since its fade is on the game
    // clock and would wait at a scale of 0.
    EXPECT_EQ(e->time().scale(), 1);
    EXPECT_TRUE(live<GamePanel>());
}

TEST_F(BackKeyTest, OnTheMainMenuItAsksWhetherToQuitAndOnAnyOtherPanelClosesIt) {
    ASSERT_TRUE(e->scenes().loadNow("MainMenu"));
    ui().ShowPanel<MainPanel>();
    run(0.5f);
    press();
    EXPECT_TRUE(live<ExitPanel>());
    press();
    EXPECT_FALSE(live<ExitPanel>());
    EXPECT_TRUE(live<MainPanel>());
    // Backing out of the question is not an answer to it: the key must close ExitPanel without the
    // quit message being sent.
    EXPECT_TRUE(sent("ADShowQuit").empty());

    ui().ShowPanel<SettingPanel>();
    run(0.5f);
    press();
    EXPECT_FALSE(live<SettingPanel>());
    EXPECT_TRUE(live<MainPanel>());
    // MainPanel lies live under SettingPanel; if the one press had reached both, ExitPanel would
    // be open now.
    EXPECT_FALSE(live<ExitPanel>());
}

TEST_F(BackKeyTest, AFinishedMissionGoesHome) {
    ASSERT_TRUE(e->scenes().loadNow("Level1"));
    run(0.5f);
    ui().ShowPanel<WinPanel>();
    run(0.5f);
    press();
    // The press brings up LoadPanel first and the scene changes later, so the active scene is
    // checked only after 5 more seconds.
    EXPECT_TRUE(ui().GetPanel<LoadPanel>());
    run(5);
    EXPECT_EQ(e->scenes().activeName(), "MainMenu");
}

TEST_F(BackKeyTest, AnAnswerOfThePublisherLayerTakesTheKeyFirst) {
    ASSERT_TRUE(e->scenes().loadNow("MainMenu"));
    ui().ShowPanel<MainPanel>();
    ui().ShowPanel<SettingPanel>();
    run(0.5f);
    auto& publisher = the(e->createObject("PublisherScreen")->addComponent<PublisherScreen>());
    // Empty until the callback runs, which tells a skipped break (false) from one that has not
    // been answered (no value).
    std::optional<bool> watched;
    publisher.rewardBreak(5, [&](bool ok) { watched = ok; });
    press();
    EXPECT_EQ(watched, false); // skipped
    EXPECT_TRUE(live<SettingPanel>());
    // The break is over, so the publisher layer no longer holds the key and the same press now
    // reaches the panel.
    press();
    EXPECT_FALSE(live<SettingPanel>());
}

} // namespace
