// When what the game needs does not load: a level with a broken file after PLAY or a restart
// shows the error screen, gives the brawn back and leads to the main menu; a broken start or
// menu screen says so on the screen and leaves only quitting.

#include "core/brawn_manager.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "ui/level_panel.h"
#include "ui/load_error_screen.h"
#include "ui/pause_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_test_support.h"

namespace {

// Valid JSON that names a component nobody registered, so the load fails on the component and its
// name can be looked for in the error detail.
constexpr const char* BrokenScene =
    R"({"objects": [{"name": "Mission", "components": {"NoSuchScript": {}}}]})";

// Gives the tests the error screen and a count of the panels still up, on top of the shared panel
// flow fixture.
struct LoadErrors : PanelFlowTest {
    LoadErrorScreen& screen() { return LoadErrorScreen::Instance(); }
    // The failures log their error lines on purpose.
    void TearDown() override {}
    std::size_t livePanels() {
        std::size_t live = 0;
        // An entry can hold a dead reference, and a panel on its way out is still listed; neither
        // counts as live.
        for (const auto& [key, panel] : UIManager::Instance().panelDic)
            live += panel && !panel->Hiding();
        return live;
    }
};

// Follows one brawn through a failed start: 5 before the tap, 4 once it is spent, 5 again after
// the failure. The main menu must still be the active scene then, with no panel left over it.
TEST_F(LoadErrors, ABrokenLevelAfterPlayGivesTheBrawnBackAndLeadsToTheMainMenu) {
    data.write("scenes/Level3.json", BrokenScene);
    ASSERT_TRUE(e->scenes().loadNow("MainMenu"));
    BrawnManager& profile = BrawnManager::Instance();
    profile.Levels(12);
    profile.Brawns(5);
    LevelPanel& levels = the(UIManager::Instance().ShowPanel<LevelPanel>());
    run(0.5f);
    levels.GetClickLevelID(3);
    EXPECT_EQ(profile.Brawns(), 4);
    // Has to outlast the loading bar, which at the default speed takes 0.2 + 1 + 1 + 1 = 3.2
    // seconds before the load is even asked for.
    run(5);
    EXPECT_EQ(e->scenes().activeName(), "MainMenu");
    EXPECT_EQ(profile.Brawns(), 5);
    ASSERT_TRUE(screen().Showing());
    EXPECT_EQ(screen().title(), "This scene could not be loaded");
    EXPECT_NE(screen().detail().find("Level3"), std::string::npos);
    EXPECT_NE(screen().detail().find("NoSuchScript"), std::string::npos);
    EXPECT_EQ(screen().buttonText(), "Main menu");
    EXPECT_EQ(livePanels(), 0u);

    screen().TakeWay();
    run(0.25f);
    EXPECT_FALSE(screen().Showing());
    EXPECT_EQ(e->scenes().activeName(), "MainMenu");
    EXPECT_FALSE(e->quitRequested());
}

// Two restarts of the same level, the first good and the second broken: the count goes from 5 to 4
// and stays there, then to 3 and back to 4. The good load must clear the paid mark without a
// refund.
TEST_F(LoadErrors, ARestartThatCannotLoadGivesItsBrawnBackButAGoodLoadKeepsIt) {
    BrawnManager& profile = BrawnManager::Instance();
    profile.Brawns(5);
    ASSERT_TRUE(e->scenes().loadNow("Level2"));
    run(0.5f);
    the(UIManager::Instance().ShowPanel<PausePanel>()).Restart(); // a good one first
    run(5);
    EXPECT_EQ(profile.Brawns(), 4);
    EXPECT_FALSE(screen().Showing());

    // Replaced only after the first restart has loaded, so the same scene name succeeds once and
    // then fails.
    data.write("scenes/Level2.json", BrokenScene);
    the(UIManager::Instance().ShowPanel<PausePanel>()).Restart();
    EXPECT_EQ(profile.Brawns(), 3);
    run(5);
    EXPECT_EQ(profile.Brawns(), 4);
    EXPECT_TRUE(screen().Showing());
    EXPECT_EQ(e->time().scale(), 1);
    EXPECT_EQ(livePanels(), 0u);
}

// With the template unreadable there is no live loading panel, so GoMainOrNow runs the load at
// once. That is why a quarter of a second is enough here, where the covered change needs over
// three.
TEST_F(LoadErrors, WithoutTheLoadingScreenALevelStartStillLoadsTheLevel) {
    data.write("templates/UI/LoadPanel.json", "{ not json");
    ASSERT_TRUE(e->scenes().loadNow("MainMenu"));
    BrawnManager::Instance().Brawns(5);
    LevelPanel& levels = the(UIManager::Instance().ShowPanel<LevelPanel>());
    run(0.5f);
    levels.GetClickLevelID(1);
    run(0.25f);
    EXPECT_EQ(e->scenes().activeName(), "Level1");
    EXPECT_FALSE(screen().Showing());
}

TEST_F(LoadErrors, AMissingLevelIsTheSame) {
    ASSERT_TRUE(e->scenes().loadNow("MainMenu"));
    // Touching the manager also creates the error screen, which must be listening before the load
    // below reports its failure.
    UIManager::Instance(); // the menu flow is under way
    // A scene that does not exist is refused within the call, so the screen is checked without
    // running a frame.
    EXPECT_FALSE(e->scenes().load("Level13"));
    EXPECT_TRUE(screen().Showing());
    EXPECT_NE(screen().detail().find("'Level13' does not exist"), std::string::npos);
}

// Here the scenes themselves load; it is the panel template their script asks for that is broken.
// Each case therefore expects loadNow to succeed and the screen to name the template, such as
// UI/StartPanel.
TEST_F(LoadErrors, BrokenFirstScreensSaySoAndLeaveOnlyQuitting) {
    struct Case {
        const char* scene;
        const char* script;
        const char* panel;
        const char* title;
    };
    const Case cases[] = {
        {"Start", "StartScene", "StartPanel", "The start screen could not be loaded"},
        {"Menu", "MenuScene", "MainPanel", "The main menu could not be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // For the first case this writes an object named Entry whose single component is
        // StartScene.
        data.write(std::string("scenes/") + c.scene + ".json",
                   std::string(R"({"objects": [{"name": "Entry", "components": {")") + c.script +
                       R"(": {}}}]})");
        data.write(std::string("templates/UI/") + c.panel + ".json", "{ not json");
        ASSERT_TRUE(e->scenes().loadNow(c.scene));
        run(0.25f);
        ASSERT_TRUE(screen().Showing());
        EXPECT_EQ(screen().title(), c.title);
        EXPECT_NE(screen().detail().find(std::string("UI/") + c.panel), std::string::npos);
        EXPECT_EQ(screen().buttonText(), "Quit");
        screen().TakeWay();
        EXPECT_TRUE(e->quitRequested());
    }
}

} // namespace
