// The panels over a mission: the countdown strip, pause, win and lost, and the ways out of a
// level through the loading transition, on small level scenes.

#include "core/brawn_manager.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/text.h"
#include "engine/widgets/transparency_group.h"
#include "ui/brawn_panel.h"
#include "ui/game_panel.h"
#include "ui/load_panel.h"
#include "ui/lost_panel.h"
#include "ui/pause_panel.h"
#include "ui/setting_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_test_support.h"
#include "ui/win_panel.h"

namespace {

using Strings = std::vector<std::string>;

constexpr float LoadingSeconds = 4.5f; // the transition's bar, the load and the fade-out

// Starts a level directly, without the menu, and keeps its strip and clock at hand. Call `play`
// first in a test: `game` and `clock` are null until then.
struct MissionPanels : PanelFlowTest {
    // Level n, as the level panel starts it.
    void play(int level, int brawns = 5) {
        BrawnManager& profile = BrawnManager::Instance();
        profile.Brawns(brawns);
        // The level panel would record this on a press. The exits work from it: restart loads this
        // level, next the one after it.
        profile.tempLevelId = level;
        ASSERT_TRUE(e->scenes().loadNow("Level" + std::to_string(level)));
        run(0.25f);
        game = &the(UIManager::Instance().GetPanel<GamePanel>());
        clock = &the(game->TimeText);
    }
    const std::string& scene() { return e->scenes().activeName(); }
    UIManager& ui() { return UIManager::Instance(); }

    // Raw pointers into the level's scene, good only until another scene loads. A test that leaves
    // the level has to look the strip up again.
    GamePanel* game = nullptr;
    engine::Text* clock = nullptr;
};

TEST_F(MissionPanels, TheCountdownRunsOnTheGameClockOneSecondAFrameAtMost) {
    play(1);
    EXPECT_EQ(clock->text, "02:00");
    // With the quarter second from `play` this completes the first second, so the countdown has
    // ticked once, from 120 to 119.
    run(0.75f);
    EXPECT_EQ(clock->text, "01:59") << "after the first whole second";
    EXPECT_EQ(game->second, 119);

    // Raised so that the 2.5 s frame reaches the countdown whole instead of being cut to the usual
    // limit.
    e->time().setMaxDelta(3);
    e->frame(2.5);
    EXPECT_EQ(game->second, 118) << "a long frame counts one second";
    // The 1.5 s left over from the long frame are dropped, not carried into later frames.
    EXPECT_EQ(game->timer, 0);

    e->time().setScale(0);
    run(5);
    EXPECT_EQ(game->second, 118) << "stopped clock";
    // Two real seconds at half speed make one game second, hence a single tick from 118 to 117.
    e->time().setScale(0.5f);
    run(2);
    EXPECT_EQ(game->second, 117) << "slow motion: half as fast";
}

TEST_F(MissionPanels, TheLastTenSecondsAreRedAndZeroLosesOnce) {
    play(1);
    const engine::Color white = clock->color;
    // 109.25 s with the start-up quarter: 109 ticks from 120 leave 11, the last value in the
    // normal colour.
    run(109);
    EXPECT_EQ(clock->text, "00:11");
    EXPECT_EQ(clock->color, white);
    run(1);
    EXPECT_EQ(clock->text, "00:10");
    EXPECT_GT(clock->color.r, 0.9f);
    EXPECT_LT(clock->color.g, 0.4f);
    EXPECT_FALSE(ui().GetPanel<LostPanel>());
    run(10);
    EXPECT_EQ(clock->text, "00:00");
    ASSERT_TRUE(ui().GetPanel<LostPanel>());
    // Whole lists are compared, so a loss reported twice would fail here.
    EXPECT_EQ(sent("onReqOperate"), (Strings{"2", "4"}));
    EXPECT_EQ(sent("TestADShowNative"), Strings{"104"});

    // With the panel out of the way and the countdown at zero, three more seconds show that the
    // loss is not asked for again and the count does not go below zero.
    ui().HidePanel<LostPanel>();
    run(3);
    EXPECT_EQ(count<LostPanel>(), 0u) << "asked for once";
    EXPECT_EQ(game->second, 0);
}

TEST_F(MissionPanels, NoLossUnderTheWinPanel) {
    play(1);
    // One second left, so the three that follow would run the countdown out if the win panel did
    // not prevent the loss.
    game->second = 1;
    ui().ShowPanel<WinPanel>();
    run(3);
    EXPECT_FALSE(ui().GetPanel<LostPanel>());
}

TEST_F(MissionPanels, PauseHoldsTheGameClockAndResumeRestoresIt) {
    play(1);
    run(0.75f);
    // The run brings the count to 119, then the record is emptied so that the placements checked
    // below come from the pause alone.
    layer->clear();
    the(game->pauseBtn).click();
    PausePanel& pause = the(ui().GetPanel<PausePanel>());
    EXPECT_EQ(e->time().scale(), 0);
    EXPECT_EQ(sent("ADShowNative"), Strings{"101"});
    EXPECT_EQ(sent("TestADInterstitial").size(), 1u);
    // Five real seconds with the game clock at zero: the countdown must stand still while the
    // panel's pop-in still finishes.
    run(5);
    EXPECT_EQ(game->second, 119);
    EXPECT_EQ(the(pause.canvasGroup).alpha, 1) << "popped in on the real clock";
    EXPECT_EQ(the(the(pause.resumeBtn).getComponent<engine::RectLayout>()).scale, engine::Vec2(1, 1))
        << "and so did its buttons";

    the(pause.resumeBtn).click();
    EXPECT_EQ(e->time().scale(), 1);
    run(1);
    EXPECT_FALSE(ui().GetPanel<PausePanel>());
    EXPECT_EQ(game->second, 118);
    // Pausing sends "101"; what follows it is two "108"s from resuming, in this order.
    EXPECT_EQ(sent("ADShowNative"), (Strings{"101", "108", "108"}));
}

TEST_F(MissionPanels, SettingsOpenFromTheStripHoldTheClockUntilClosed) {
    play(1);
    run(0.75f);
    the(game->settingBtn).click();
    SettingPanel& settings = the(ui().GetPanel<SettingPanel>());
    EXPECT_EQ(e->time().scale(), 0);
    // Far longer than a tick, so a countdown still running behind the settings would show.
    run(15);
    EXPECT_EQ(game->second, 119); // 1:35 no longer runs down to 1:20 behind the settings
    the(settings.closeBtn).click();
    EXPECT_EQ(e->time().scale(), 1);
    run(1);
    EXPECT_FALSE(ui().GetPanel<SettingPanel>());
    EXPECT_EQ(game->second, 118);

    // Opened under a pause, closing them leaves the pause as it was.
    the(game->pauseBtn).click();
    the(game->settingBtn).click();
    the(the(ui().GetPanel<SettingPanel>()).closeBtn).click();
    EXPECT_EQ(e->time().scale(), 0);
}

// The ways out of a level. Each leaves through the loading panel, which goes up first.
struct Exit {
    // Also becomes the test's name, so each row needs its own, made of letters, digits or
    // underscores.
    const char* name;
    const char* from;   // the panel pressed
    const char* button; // its button
    int level;          // played
    int unlocked;       // before the win panel was made
    const char* loads;  // the scene after the transition
    int brawnsSpent;
    const char* cue; // the placement sent with the press
};

// GoogleTest finds this by argument type and prints the case's name; otherwise a failure would
// show the struct's raw bytes.
void PrintTo(const Exit& exit, std::ostream* os) {
    *os << exit.name;
}

class LeavingALevel : public MissionPanels, public ::testing::WithParamInterface<Exit> {};

// Restart and home live in the base that the pause, win and lost panels share, while next belongs
// to the win panel alone. A "next" on a win panel matches neither name in the first block and
// falls through to the second cast. An unknown pairing gives null.
engine::Button* buttonOf(BasePanel& panel, const std::string& name) {
    if (auto* exit = dynamic_cast<LevelExitPanel*>(&panel)) {
        if (name == "restart") return exit->restartBtn.get();
        if (name == "home") return exit->homeBtn.get();
    }
    if (auto* win = dynamic_cast<WinPanel*>(&panel); win && name == "next") return win->nextBtn.get();
    return nullptr;
}

TEST_P(LeavingALevel, ThroughTheLoadingTransition) {
    const Exit& exit = GetParam();
    BrawnManager::Instance().Levels(exit.unlocked);
    play(exit.level, 3);
    // The pause is opened from the strip, as a player would; the win and lost panels are opened by
    // the call below.
    if (std::string(exit.from) == "PausePanel") the(game->pauseBtn).click();
    // A Ref, not a pointer: it reads as empty once the old strip is destroyed, which is checked
    // after the load.
    engine::Ref<GamePanel> before = game;
    BasePanel& panel = the(ui().ShowPanel(exit.from));
    run(1);
    // Drops what opening the level and the panel sent, so the exact list after the transition
    // holds the exit's messages alone.
    layer->clear();
    the(buttonOf(panel, exit.button)).click();
    // The clock has to run again straight from the press, even out of a pause.
    EXPECT_EQ(e->time().scale(), 1);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 3 - exit.brawnsSpent);
    EXPECT_TRUE(ui().GetPanel<LoadPanel>());
    EXPECT_EQ(sent("ADShowNative").back(), exit.cue);
    EXPECT_EQ(scene(), "Level" + std::to_string(exit.level)) << "until the bar is full";

    run(LoadingSeconds);
    EXPECT_EQ(scene(), exit.loads);
    EXPECT_FALSE(ui().GetPanel(exit.from));
    EXPECT_FALSE(ui().GetPanel<LoadPanel>());
    EXPECT_EQ(sent("CustomizeImg"), Strings{"2"});
    if (std::string(exit.loads) == "MainMenu") {
        EXPECT_EQ(count<GamePanel>(), 0u) << "no mission strip in the menu";
    } else {
        GamePanel& fresh = the(ui().GetPanel<GamePanel>());
        EXPECT_FALSE(before) << "the old strip is gone";
        EXPECT_EQ(count<GamePanel>(), 1u);
        // The new level has been up for a little over a second by now, so at most one tick has
        // gone from its 120.
        EXPECT_GE(fresh.second, 119) << "a fresh countdown";
    }
}

// Restart and next each cost a brawn and send "108"; home is free and sends "106". Next after
// level 12 goes round to level 1.
INSTANTIATE_TEST_SUITE_P(
    Exits, LeavingALevel,
    ::testing::Values(Exit{"PauseRestart", "PausePanel", "restart", 3, 3, "Level3", 1, "108"},
                      Exit{"PauseHome", "PausePanel", "home", 3, 3, "MainMenu", 0, "106"},
                      Exit{"WinNext", "WinPanel", "next", 5, 5, "Level6", 1, "108"},
                      Exit{"WinNextAfterTheLastLevel", "WinPanel", "next", 12, 12, "Level1", 1, "108"},
                      Exit{"WinRestart", "WinPanel", "restart", 4, 4, "Level4", 1, "108"},
                      Exit{"WinHome", "WinPanel", "home", 4, 4, "MainMenu", 0, "106"},
                      Exit{"LostRestart", "LostPanel", "restart", 2, 2, "Level2", 1, "108"},
                      Exit{"LostHome", "LostPanel", "home", 2, 2, "MainMenu", 0, "106"}),
    [](const ::testing::TestParamInfo<Exit>& p) { return std::string(p.param.name); });

TEST_F(MissionPanels, EveryWinUnlocksOneMoreLevel) {
    // Level 2 is replayed with six levels open. The win still adds one to the count, giving 7,
    // whichever level was won.
    BrawnManager::Instance().Levels(6);
    play(2);
    ui().ShowPanel<WinPanel>();
    run(0.5f);
    EXPECT_EQ(BrawnManager::Instance().Levels(), 7) << "a replayed level too";
    EXPECT_EQ(sent("onReqOperate"), (Strings{"3"}));
    EXPECT_EQ(sent("TestADShowNative"), Strings{"103"});
}

TEST_F(MissionPanels, WithoutBrawnsTheBrawnPanelOpensAndNothingLoads) {
    play(5, 0);
    the(game->pauseBtn).click();
    PausePanel& pause = the(ui().GetPanel<PausePanel>());
    run(0.5f);
    the(pause.restartBtn).click();
    EXPECT_TRUE(ui().GetPanel<BrawnPanel>());
    EXPECT_FALSE(ui().GetPanel<LoadPanel>());
    EXPECT_EQ(e->time().scale(), 1) << "the level runs on under the pause panel";
    const int before = game->second;
    // As long as a whole transition, so a load started by mistake would have finished and changed
    // the scene.
    run(LoadingSeconds);
    EXPECT_EQ(scene(), "Level5");
    EXPECT_TRUE(ui().GetPanel<PausePanel>());
    EXPECT_LT(game->second, before);
    // Both panels go first, so that the brawn panel found after the next presses was opened by
    // them.
    ui().HidePanel<BrawnPanel>();
    ui().HidePanel<PausePanel>();
    run(1);

    WinPanel& win = the(ui().ShowPanel<WinPanel>());
    run(1);
    the(win.nextBtn).click();
    the(win.restartBtn).click();
    EXPECT_TRUE(ui().GetPanel<BrawnPanel>());
    // The refused next must leave the recorded level at 5; moved on to 6, a later restart would
    // load the wrong level.
    EXPECT_EQ(BrawnManager::Instance().tempLevelId, 5);
    run(LoadingSeconds);
    EXPECT_EQ(scene(), "Level5");
    EXPECT_TRUE(ui().GetPanel<WinPanel>());
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
}

} // namespace
