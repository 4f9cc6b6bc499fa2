// The menu flow through the game's own scenes and panels, with a scripted publisher layer: a new
// profile's main menu, the level list, a level start through the loading transition, the brawns'
// regeneration and the settings.

#include "bridge/client_ide_message.h"
#include "core/brawn_manager.h"
#include "engine/data/base64.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/pref_store.h"
#include "engine/platform/scripted_transport.h"
#include "engine/platform/wall_clock.h"
#include "engine/render/picture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "tests/support/test_engine.h"
#include "ui/brawn_panel.h"
#include "ui/game_panel.h"
#include "ui/level_panel.h"
#include "ui/load_panel.h"
#include "ui/main_panel.h"
#include "ui/pause_panel.h"
#include "ui/setting_panel.h"
#include "ui/ui_manager.h"
#include "ui/win_panel.h"

#include "tests/support/present.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <algorithm>

namespace {

using testing_support::the;

using engine::LocalDateTime;

// The wall clock is held here, so the stamps below are exact offsets from it and elapsed time
// depends on no real clock.
const LocalDateTime Noon{2026, 12, 22, 12, 0, 0};

// A well-formed picture answer: 4 by 4 pixels of four bytes, 64 in all, as a PNG in base64 behind
// the prefix the receiver expects.
std::string pictureReply() {
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
    return "1_QVR_" + engine::encodeBase64(engine::Picture(4, 4, rgba).encodePng());
}

// Starts the game as a player would, from its "Start" scene, on a test engine with a held wall
// clock. The answers and the clock are in place before the scene loads, because its panels ask for
// their picture as they come up. Tests then move on through `atMainMenu` and `openLevels`, which
// press the real buttons and wait for the panels.
struct MenuFlow : ::testing::Test {
    MenuFlow() {
        e = testing_support::makeTestEngine();
        layer = &engine::ScriptedTransport::install(*e);
        layer->answer("CustomizeImg", {ClientIdeMessage::ObjectName, "callImgArr", pictureReply()});
        answerChannel("{\"channelName\": \"test\"}");
        clock().hold(Noon);
        EXPECT_TRUE(e->scenes().loadNow("Start"));
    }

    engine::WallClock& clock() { return engine::WallClock::of(*e); }
    // Sets the answer for later channel requests. A panel that has already asked keeps what it
    // got, so call this before opening the panel under test.
    void answerChannel(const std::string& record) {
        layer->answer("onChannelInfo", {ClientIdeMessage::ObjectName, "callChannel", record});
    }
    // Counts real frames at 60 a second, rounded to the nearest: 0.1 s gives 6. While the game
    // clock is held the frames still run, but no game time passes.
    void seconds(double s) { testing_support::runFrames(*e, static_cast<int>(s * 60 + 0.5)); }
    // Frames until the scene is active (at most `limit` seconds); the game time it took.
    double until(const std::string& scene, double limit = 10) {
        // Measured on the game clock, while the loop's limit counts frames, so a stopped clock
        // cannot make it run for ever.
        double start = e->time().now();
        for (int i = 0; i < limit * 60 && e->scenes().activeName() != scene; ++i)
            e->frame(1.0 / 60.0);
        EXPECT_EQ(e->scenes().activeName(), scene);
        return e->time().now() - start;
    }
    MainPanel& atMainMenu() {
        until("MainMenu");
        // Half a second for the start panel to fade out over the menu.
        seconds(0.5);
        return the(UIManager::Instance().GetPanel<MainPanel>());
    }
    LevelPanel& openLevels(MainPanel& main) {
        the(main.playOneBtn).click();
        seconds(0.5);
        return the(UIManager::Instance().GetPanel<LevelPanel>());
    }
    // Levels count from 1 and the list from 0, so `n` must be at least 1.
    static engine::SceneObject& level(LevelPanel& levels, int n) {
        return the(levels.levelButtons[static_cast<std::size_t>(n - 1)]);
    }
    static engine::Button& levelButton(LevelPanel& levels, int n) {
        return the(level(levels, n).getComponent<engine::Button>());
    }
    // The lock is the entry's second child.
    static bool locked(LevelPanel& levels, int n) { return level(levels, n).child(1)->activeSelf(); }
    static bool shown(const engine::Ref<engine::Button>& button) { return the(button).object().activeSelf(); }

    std::unique_ptr<engine::Engine> e;
    engine::ScriptedTransport* layer = nullptr;
};

TEST_F(MenuFlow, ANewProfileReachesTheMainMenuWithFullBrawnsAndTheFirstLevelOpen) {
    BrawnManager& profile = BrawnManager::Instance();
    // No frame has run yet, so the profile is still empty; the setup comes with the main menu.
    EXPECT_EQ(profile.Levels(), 0);
    EXPECT_EQ(profile.Brawns(), 0);
    until("Start", 1);
    seconds(0.1);
    EXPECT_NE(UIManager::Instance().GetPanel("StartPanel"), nullptr);
    MainPanel& main = atMainMenu();
    EXPECT_EQ(UIManager::Instance().GetPanel("StartPanel"), nullptr); // faded out over the menu
    EXPECT_EQ(profile.Coins(), 0);
    EXPECT_EQ(profile.Brawns(), 10);
    EXPECT_EQ(profile.Levels(), 1);
    EXPECT_EQ(e->prefs().getInt("FirstTestValue"), 1);
    EXPECT_EQ(the(main.coins).text, "0");
    EXPECT_EQ(the(main.brawns).text, "10/10");
    // Nothing regenerates at the maximum, so the timer is hidden.
    EXPECT_FALSE(the(main.brawnsTime).object().activeSelf());
    // The background takes one second to fade in from transparent; pure white means the picture
    // shows in its own colours.
    seconds(1);
    EXPECT_EQ(the(main.bgImg).color, engine::Color::white); // the publisher's picture, faded in
    const auto& sent = layer->sent();
    // Looks anywhere in the record, because the order between the panels' requests is not what is
    // tested.
    auto was = [&](const engine::SentCommand& c) {
        return std::find(sent.begin(), sent.end(), c) != sent.end();
    };
    EXPECT_TRUE(was({"CustomizeImg", "1"}));
    EXPECT_TRUE(was({"CustomizeImg", "3"}));
    EXPECT_TRUE(was({"onReqOperate", "1"}));

    LevelPanel& levels = openLevels(main);
    EXPECT_TRUE(levelButton(levels, 1).interactable);
    EXPECT_FALSE(locked(levels, 1));
    // A new profile has one level open, so the other eleven must be both unpressable and visibly
    // locked.
    for (int n = 2; n <= 12; ++n) {
        EXPECT_FALSE(levelButton(levels, n).interactable) << n;
        EXPECT_TRUE(locked(levels, n)) << n;
    }
}

TEST_F(MenuFlow, StartingALevelSpendsABrawnAndLoadsItAfterTheTransition) {
    MainPanel& main = atMainMenu();
    // Three levels open and a single brawn: enough for one start, which leaves zero.
    BrawnManager::Instance().Levels(3);
    BrawnManager::Instance().Brawns(1);
    LevelPanel& levels = openLevels(main);
    ASSERT_TRUE(levelButton(levels, 3).interactable);
    levelButton(levels, 3).click();
    // Paid at the press, before the load, so the cost does not wait for the transition.
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    EXPECT_EQ(BrawnManager::Instance().tempLevelId, 3);
    EXPECT_NE(UIManager::Instance().GetPanel<LoadPanel>(), nullptr);
    EXPECT_FALSE(main.object().activeSelf()); // the menu goes at once, under the loading screen
    double took = until("Level3");
    // The reply comes a frame later; then 0.2 s, the fill's fade of 1 s and two steps of 1 s.
    EXPECT_GE(took, 3.2);
    EXPECT_LT(took, 3.4);
    // Time for the loading panel to fade out; the menu's panels must have gone with their scene.
    seconds(1.1);
    UIManager& ui = UIManager::Instance();
    EXPECT_EQ(ui.GetPanel<MainPanel>(), nullptr);
    EXPECT_EQ(ui.GetPanel<LevelPanel>(), nullptr);
    EXPECT_EQ(ui.GetPanel<LoadPanel>(), nullptr);
    EXPECT_NE(ui.GetPanel<GamePanel>(), nullptr); // the mission strip with its countdown
    EXPECT_EQ(layer->sent().back(), (engine::SentCommand{"onReqOperate", "2"}));
}

TEST_F(MenuFlow, WithoutBrawnsALevelOpensTheBrawnPanelAndLoadsNothing) {
    MainPanel& main = atMainMenu();
    BrawnManager::Instance().Brawns(0);
    LevelPanel& levels = openLevels(main);
    e->log().clearCaptured();
    levelButton(levels, 1).click();
    EXPECT_NE(UIManager::Instance().GetPanel<BrawnPanel>(), nullptr);
    // Longer than the 3.4 s a transition takes to load its level, so one started by mistake would
    // have left the menu.
    seconds(5);
    EXPECT_EQ(e->scenes().activeName(), "MainMenu");
    EXPECT_EQ(UIManager::Instance().GetPanel<LoadPanel>(), nullptr);
    // Compared by address: the same list is still open, not a new one.
    EXPECT_EQ(UIManager::Instance().GetPanel<LevelPanel>(), &levels);
    EXPECT_TRUE(main.object().activeSelf());
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
}

TEST_F(MenuFlow, TheLevelListPagesRoundAndOpensNoMoreThanItHas) {
    MainPanel& main = atMainMenu();
    // More levels than the list holds, as happens because every win adds one. All twelve must open
    // and nothing past the end may be touched.
    BrawnManager::Instance().Levels(20);
    LevelPanel& levels = openLevels(main);
    for (int n = 1; n <= 12; ++n)
        EXPECT_TRUE(levelButton(levels, n).interactable) << n;
    EXPECT_TRUE(the(levels.pages[0]).activeSelf());
    // Back from the first page wraps to the last: with two pages, ((0 - 1) % 2 + 2) % 2 is 1. Next
    // from there gives (1 + 1) % 2, which is 0.
    levels.PagePrev();
    EXPECT_EQ(levels.pageIndex, 1);
    EXPECT_FALSE(the(levels.pages[0]).activeSelf());
    EXPECT_TRUE(the(levels.pages[1]).activeSelf());
    levels.PageNext();
    EXPECT_EQ(levels.pageIndex, 0);
    EXPECT_TRUE(the(levels.pages[0]).activeSelf());
    the(levels.CloseBtn).click();
    seconds(0.6);
    EXPECT_EQ(UIManager::Instance().GetPanel<LevelPanel>(), nullptr);
}

// Each row sets the count and the stamp, then runs one frame, which is one regeneration step. The
// clock is held at noon, so a restarted stamp equals noon exactly. One wait is 300 s: the third
// row's 1200 s give 1200 / 300, four brawns, and 3 becomes 7.
TEST_F(MenuFlow, TimeGivesBrawnsBackWhileTheMainMenuIsUp) {
    MainPanel& main = atMainMenu();
    BrawnManager& profile = BrawnManager::Instance();
    struct Case {
        int brawns;
        std::string stamp; // as stored
        int expected;
        bool restamped;
    };
    const std::vector<Case> cases = {
        {5, Noon.plusSeconds(-300).text(), 5, false}, // exactly one wait: not yet
        {5, Noon.plusSeconds(-301).text(), 6, true},
        {3, Noon.plusSeconds(-20 * 60).text(), 7, true}, // four waits at once, the rest dropped
        {12, Noon.plusSeconds(-301).text(), 12, true},   // above the maximum: kept, stamp restarts
        {4, "the day before yesterday", 4, true},        // unreadable: counts as now
        {4, Noon.plusSeconds(3600).text(), 4, true},     // ahead of the clock: the wait restarts
    };
    for (const Case& c : cases) {
        profile.Brawns(c.brawns);
        profile.GetBrawnsTime(c.stamp);
        testing_support::runFrames(*e, 1);
        EXPECT_EQ(profile.Brawns(), c.expected) << c.stamp;
        EXPECT_EQ(profile.GetBrawnsTime(), c.restamped ? Noon.text() : c.stamp) << c.stamp;
        // The label is compared only where time changed the count. Setting the profile directly
        // does not redraw it, so in a row without a credit it may still show an earlier number.
        if (c.expected != c.brawns) {
            EXPECT_EQ(the(main.brawns).text, std::to_string(c.expected) + "/10") << c.stamp;
        }
    }
    // Left by the row with the unreadable stamp.
    EXPECT_TRUE(e->log().contains("体力时间无法读取"));

    profile.Brawns(2);
    // The last redraw came with 12 brawns, which hid the timer. Regeneration redraws only on a
    // credit, and 247 s give none, so the test has to ask for it.
    main.ChangeBrawn();
    profile.GetBrawnsTime(Noon.plusSeconds(-247).text());
    testing_support::runFrames(*e, 1);
    EXPECT_TRUE(the(main.brawnsTime).object().activeSelf());
    EXPECT_EQ(the(main.brawnsTime).text, "4:7");
}

TEST_F(MenuFlow, SettingsSwitchMusicAndSoundEachAndFollowTheChannel) {
    // Set before the settings open, since they show the address and the logout button from this
    // record.
    answerChannel(
        R"({"channelName": "test", "showMail": true, "mail": "help@example.com", "showLogout": true})");
    MainPanel& main = atMainMenu();
    // Music starts off, so the button that turns it on is the one shown; sound is on and shows the
    // one that turns it off.
    BrawnManager::Instance().MusicValue(0);
    the(main.settingBtn).click();
    seconds(0.5);
    SettingPanel* settings = &the(UIManager::Instance().GetPanel<SettingPanel>());
    EXPECT_TRUE(shown(settings->musicOpenBtn));
    EXPECT_FALSE(shown(settings->musicCloseBtn));
    EXPECT_TRUE(the(settings->email).object().activeSelf());
    EXPECT_EQ(the(settings->email).text, "Email:help@example.com");
    EXPECT_TRUE(shown(settings->logoutBtn));
    EXPECT_TRUE(shown(settings->soundCloseBtn));
    the(settings->musicOpenBtn).click(); // music alone
    // Both values are read after each press, so a switch that moved the other one as well would be
    // caught.
    EXPECT_FLOAT_EQ(BrawnManager::Instance().MusicValue(), 1);
    EXPECT_FLOAT_EQ(BrawnManager::Instance().SoundValue(), 1);
    EXPECT_TRUE(shown(settings->musicCloseBtn));
    the(settings->soundCloseBtn).click(); // sound effects alone
    EXPECT_FLOAT_EQ(BrawnManager::Instance().SoundValue(), 0);
    EXPECT_FLOAT_EQ(BrawnManager::Instance().MusicValue(), 1);
    EXPECT_TRUE(shown(settings->soundOpenBtn));
    EXPECT_TRUE(shown(settings->musicCloseBtn));
    the(settings->musicCloseBtn).click();
    EXPECT_FLOAT_EQ(BrawnManager::Instance().MusicValue(), 0);
    EXPECT_FLOAT_EQ(BrawnManager::Instance().SoundValue(), 0);
    the(settings->closeBtn).click();
    seconds(0.6);
    EXPECT_EQ(UIManager::Instance().GetPanel<SettingPanel>(), nullptr);

    // On these channels none of the four music and sound buttons may show, whatever the stored
    // volumes are.
    for (const char* channel : {"oppo", "oppo_rpk", "oppo_o_rpk"}) {
        answerChannel(std::string(R"({"channelName": ")") + channel + "\"}");
        the(main.settingBtn).click();
        seconds(0.5);
        settings = &the(UIManager::Instance().GetPanel<SettingPanel>());
        for (const auto* b : {&settings->musicOpenBtn, &settings->musicCloseBtn, &settings->soundOpenBtn,
                              &settings->soundCloseBtn})
            EXPECT_FALSE(shown(*b)) << channel;
        // Closed and given time to go, so the next round gets a new panel, built under the next
        // channel's record.
        the(settings->closeBtn).click();
        seconds(0.6);
    }
}

} // namespace

// The road through the real scenes: into a level, paused, home; a win and the next level; the
// brawn gift's video answered both ways.
TEST_F(MenuFlow, IntoALevelPausedHomeThenAWinAndTheNextLevel) {
    UIManager& ui = UIManager::Instance();
    MainPanel& main = atMainMenu();
    openLevels(main);
    levelButton(the(ui.GetPanel<LevelPanel>()), 1).click();
    until("Level1");
    // Lets the loading panel fade out before the strip is used.
    seconds(1.5);
    GamePanel& strip = the(ui.GetPanel<GamePanel>());
    the(strip.pauseBtn).click();
    seconds(0.5);
    PausePanel& pause = the(ui.GetPanel<PausePanel>());
    EXPECT_EQ(e->time().scale(), 0);
    // Game time, read while paused: the 120 frames that follow must not move it.
    const double frozen = e->time().now();
    seconds(2);
    EXPECT_EQ(e->time().now(), frozen); // the game clock stands while paused
    the(pause.homeBtn).click();
    until("MainMenu");
    seconds(1.5);
    EXPECT_EQ(e->time().scale(), 1);
    EXPECT_EQ(ui.GetPanel<GamePanel>(), nullptr);
    EXPECT_EQ(ui.GetPanel<PausePanel>(), nullptr);

    // Level 12 won with 12 levels open: the win opens the 13th, and next goes round to level 1.
    BrawnManager& profile = BrawnManager::Instance();
    // Opens all twelve levels, since only level 1 was open until now and level 12 has to be
    // pressable.
    profile.Levels(12);
    // Looked up again because `main` belonged to the first menu, which went when the level loaded.
    MainPanel& again = the(ui.GetPanel<MainPanel>());
    openLevels(again);
    LevelPanel& levels = the(ui.GetPanel<LevelPanel>());
    the(levels.NextBtn).click(); // the second page
    seconds(0.5);
    levelButton(levels, 12).click();
    until("Level12");
    seconds(1.5);
    // Read after the level's own start was paid for, so the difference below is the cost of next
    // alone.
    const int brawns = profile.Brawns();
    WinPanel& win = the(ui.ShowPanel<WinPanel>()); // as the mission's referee shows it
    seconds(0.5);
    // The count goes past the twelve levels there are; next therefore has to wrap to level 1 and
    // not ask for a "Level13".
    EXPECT_EQ(profile.Levels(), 13);
    the(win.nextBtn).click();
    EXPECT_EQ(profile.Brawns(), brawns - 1);
    until("Level1");
    seconds(1.5);
    EXPECT_EQ(ui.GetPanel<WinPanel>(), nullptr);
    EXPECT_NE(ui.GetPanel<GamePanel>(), nullptr);
}

TEST_F(MenuFlow, TheBrawnGiftPaysTenBrawnsForAWatchedVideoAndSaysSoWhenItFails) {
    UIManager& ui = UIManager::Instance();
    MainPanel& main = atMainMenu();
    BrawnManager& profile = BrawnManager::Instance();
    const int before = profile.Brawns();

    // Queued before the button is pressed, and used up by one request; the second video needs its
    // own answer.
    layer->answerOnce("TestADShowVideo", {ClientIdeMessage::ObjectName, "callMsg", "watched"});
    the(main.brawnBtn).click();
    seconds(0.5);
    the(the(ui.GetPanel<BrawnPanel>()).freeBtn).click();
    seconds(1);
    EXPECT_EQ(profile.Brawns(), before + 10);
    // A gift may pass the maximum: a full profile of 10 shows "20/10".
    EXPECT_EQ(the(main.brawns).text, std::to_string(before + 10) + "/10");

    layer->answerOnce("TestADShowVideo", {ClientIdeMessage::ObjectName, "callFail", "closed"});
    // Time for the first brawn panel to close, so that the next press opens a new one.
    seconds(1);
    the(main.brawnBtn).click();
    seconds(0.5);
    layer->clear();
    the(the(ui.GetPanel<BrawnPanel>()).freeBtn).click();
    seconds(1);
    EXPECT_EQ(profile.Brawns(), before + 10);
    // A failed video leaves the count alone and tells the player so, as the last message sent.
    EXPECT_EQ(layer->sent().back(), (engine::SentCommand{"ADShowAlert", "Failed to collect brawns!"}));
}

TEST_F(MenuFlow, EveryMainMenuButtonOpensItsScreen) {
    UIManager& ui = UIManager::Instance();
    MainPanel& main = atMainMenu();
    // Pairs each entrance with the type name of its panel. The play button is in the list too,
    // though it is bound differently from the rest.
    const std::pair<engine::Ref<engine::Button>, const char*> entrances[] = {
        {main.playOneBtn, "LevelPanel"}, {main.settingBtn, "SettingPanel"}, {main.coinsBtn, "GetCoinsPanel"},
        {main.brawnBtn, "BrawnPanel"},   {main.signBtn, "SignPanel"},       {main.shopBtn, "GunShopPanel"},
        {main.turnBtn, "TurnPanel"},     {main.packBtn, "SummaGiftPanel"},  {main.girdBtn, "GirdPanel"},
    };
    for (const auto& [button, panel] : entrances) {
        the(button).click();
        seconds(0.5);
        EXPECT_NE(ui.GetPanel(panel), nullptr) << panel;
        // Hidden and given a second to go before the next press, so each panel is opened over the
        // bare menu.
        ui.HidePanel(panel);
        seconds(1);
        EXPECT_EQ(ui.GetPanel(panel), nullptr) << panel;
    }
    // Reads the whole log at the end: a line with "was not made" would mean a panel failed to come
    // up somewhere on the way, even if the lookups above passed.
    for (const engine::Log::Line& line : e->log().captured())
        EXPECT_EQ(line.text.find("was not made"), std::string::npos) << line.text;
    // Opening and closing nine panels must leave the menu itself in place.
    EXPECT_NE(ui.GetPanel<MainPanel>(), nullptr);
}
