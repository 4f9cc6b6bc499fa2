// The small dialogs and the video gifts, shown through the panel manager from their real
// templates, answered by a scripted publisher layer.

#include "bridge/language_manager.h"
#include "core/brawn_manager.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/text.h"
#include "engine/widgets/transparency_group.h"
#include "ui/ad_btn_anime.h"
#include "ui/brawn_panel.h"
#include "ui/exit_panel.h"
#include "ui/get_coins_panel.h"
#include "ui/load_panel.h"
#include "ui/logout_panel.h"
#include "ui/msg_panel.h"
#include "ui/setting_panel.h"
#include "ui/sidebar_panel.h"
#include "ui/tips_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_test_support.h"
#include "ui/unlock_panel.h"

namespace {

using Strings = std::vector<std::string>;

// Every test starts in a loaded MainMenu. The language is a static that outlives a test, so the
// destructor puts English back for the next one.
struct DialogPanels : PanelFlowTest {
    DialogPanels() { e->scenes().loadNow("MainMenu"); }
    ~DialogPanels() override { LanguageManager::mLanguage = Language::English; }

    UIManager& ui() { return UIManager::Instance(); }
    template <class T>
    T& show() {
        return the(ui().ShowPanel<T>());
    }
    template <class T>
    bool live() {
        return ui().GetPanel<T>() != nullptr;
    }
};

TEST_F(DialogPanels, PrizeNoticeShowsThePrizeAndRunsItsActionOnce) {
    TipsPanel* tips = &show<TipsPanel>();
    int refreshed = 0;
    // Kind 1 with an amount of 100: the text must read "100" and the picture must come from
    // sprites[0].
    tips->UpdateContext(1, 100, [&refreshed] { ++refreshed; });
    engine::Image& prize = the(tips->image);
    EXPECT_EQ(the(tips->countText).text, "100");
    ASSERT_TRUE(prize.shownPicture());
    EXPECT_EQ(prize.shownPicture(), the(tips->sprites.at(0)).shownPicture()) << "coins";
    EXPECT_EQ(the(prize.getComponent<engine::RectLayout>()).size, engine::Vec2(200, 200))
        << "the picture's own size";
    EXPECT_EQ(sent("ADShowNative"), Strings{"101"});

    run(0.5f);
    the(tips->getBtn).click();
    // The panel is still there during its closing animation, so a second click can reach the
    // button; the count staying at 1 shows that the action is not run again.
    the(tips->getBtn).click(); // pressed again while it drops away
    EXPECT_EQ(refreshed, 1);
    run(1);
    EXPECT_FALSE(live<TipsPanel>());

    // A new notice without an action only closes.
    tips = &show<TipsPanel>();
    tips->UpdateContext(2, 3, nullptr);
    EXPECT_EQ(the(tips->image).shownPicture(), the(tips->sprites.at(1)).shownPicture()) << "brawns";
    // Kind 3 has no sprite of its own here and must fall back to sprites[0], after kind 2 has put
    // sprites[1] in place.
    tips->UpdateContext(3, 5, nullptr);
    EXPECT_EQ(the(tips->image).shownPicture(), the(tips->sprites.at(0)).shownPicture())
        << "other kinds show coins";
    run(0.5f);
    the(tips->getBtn).click();
    run(1);
    EXPECT_FALSE(live<TipsPanel>());
    // Still 1 from the first notice: its action must not carry over to a notice given nullptr.
    EXPECT_EQ(refreshed, 1);
}

// Runs the same steps once per button, since both must close the box and restart the clock.
TEST_F(DialogPanels, EitherMessageButtonClosesTheBoxAndLetsTimeRun) {
    for (bool ok : {true, false}) {
        MsgPanel& box = show<MsgPanel>();
        the(box.message).text = "Buy item successful!";
        run(0.5f);
        // The clock is stopped by hand first, so a scale of 1 after the click can only come from
        // the button. It is checked before any frame runs, so the click itself must restore it.
        e->time().setScale(0);
        the(ok ? box.okBtm : box.noBtm).click();
        EXPECT_EQ(e->time().scale(), 1) << ok;
        run(1);
        EXPECT_FALSE(live<MsgPanel>()) << ok;
    }
    EXPECT_EQ(sent("ADShowNative"), (Strings{"107", "107"}));
}

// The channel's answer is scripted before the panel is shown, because ExitPanel::ShowPanel asks
// for it straight away and stays transparent until Open() runs.
TEST_F(DialogPanels, ExitDialogShowsWhereTheChannelAllowsItAndQuitsOnYes) {
    answerChannel(R"({"showExit": true})");
    ExitPanel& exit = show<ExitPanel>();
    engine::TransparencyGroup& whole = the(exit.panelCanvasGroup);
    EXPECT_EQ(whole.alpha, 0);
    run(1);
    EXPECT_EQ(whole.alpha, 1) << "popped in once the channel allowed it";
    EXPECT_TRUE(whole.interactable);
    EXPECT_EQ(sent("ADShowNative"), Strings{"101"});
    // Yes only passes the quit request on. The panel stays open, which lets the same instance be
    // used for the no button below.
    the(exit.yesBtn).click();
    EXPECT_EQ(sent("ADShowQuit").size(), 1u);

    the(exit.noBtn).click();
    run(1);
    EXPECT_FALSE(live<ExitPanel>());
    // "101" was sent on opening and "106" on closing; the list keeps everything sent since the
    // test began.
    EXPECT_EQ(sent("ADShowNative"), (Strings{"101", "106"}));
}

TEST_F(DialogPanels, WithoutTheChannelsExitDialogThePublisherAsksAndThePanelGoes) {
    answerChannel(R"({"showExit": false})");
    show<ExitPanel>();
    run(1);
    EXPECT_EQ(sent("ADShowQuit").size(), 1u);
    EXPECT_FALSE(live<ExitPanel>()) << "an unseen panel would swallow the next exit press";
    // HidePanel takes its quiet branch while opened_ is false, so the "106" of a normal close must
    // be missing too.
    EXPECT_TRUE(sent("ADShowNative").empty()) << "nothing was shown, so nothing closes";
    // Showing it again proves that the first panel was unregistered: a second quit request goes
    // out, making two in all.
    show<ExitPanel>();
    run(1);
    EXPECT_EQ(sent("ADShowQuit").size(), 2u);
}

// Presses no first and checks that the coins are kept, then presses yes on a new panel and follows
// the logout through to the reloaded menu.
TEST_F(DialogPanels, NoKeepsEverythingAndALogoutClearsTheProgressForAFreshMainMenu) {
    BrawnManager& profile = BrawnManager::Instance();
    profile.Coins(500);
    profile.Levels(6);
    profile.Brawns(3);
    // Music and sound get different values, so a logout that reset both, or mixed them up, would
    // fail the checks at the end.
    profile.MusicValue(0);
    profile.SoundValue(1);
    e->prefs().setInt("FirstTestValue", 1);
    // The settings lie open underneath, so that the logout can be seen to close them along with
    // its own panel.
    ui().ShowPanel<SettingPanel>();
    LogoutPanel* logout = &show<LogoutPanel>();
    run(0.5f);
    the(logout->noBtn).click();
    run(1);
    EXPECT_FALSE(live<LogoutPanel>());
    EXPECT_EQ(sent("ADShowNative"), (Strings{"101", "106"}));
    EXPECT_EQ(profile.Coins(), 500);

    logout = &show<LogoutPanel>();
    run(0.5f);
    the(logout->yesBtn).click();
    EXPECT_EQ(sent("onLogout").size(), 1u);
    EXPECT_EQ(sent("ADShowTost"), Strings{"Logged out: your progress is cleared"});
    // Checked before any frame runs: the load panel has to be up as soon as yes is clicked.
    EXPECT_TRUE(live<LoadPanel>());
    run(1);
    EXPECT_FALSE(live<LogoutPanel>());
    EXPECT_FALSE(live<SettingPanel>());
    EXPECT_EQ(profile.Coins(), 0);
    // The keys must be gone from the store, not merely set to zero.
    EXPECT_FALSE(e->prefs().has("TestLevels"));
    EXPECT_FALSE(e->prefs().has("TestBrawns"));
    EXPECT_FALSE(e->prefs().has("FirstTestValue")); // the next main menu starts a new profile
    EXPECT_EQ(profile.MusicValue(), 0);             // the sound switches stay as they were
    EXPECT_EQ(profile.SoundValue(), 1);
    // Gives the load panel time to finish, after which MainMenu is active and the load panel has
    // gone.
    run(4);
    EXPECT_EQ(e->scenes().activeName(), "MainMenu");
    EXPECT_FALSE(live<LoadPanel>());
}

TEST_F(DialogPanels, SidebarButtons) {
    SidebarPanel* sidebar = &show<SidebarPanel>();
    run(0.5f);
    the(sidebar->okBtm).click();
    EXPECT_EQ(sent("onShowSideCardView").size(), 1u);
    run(1);
    EXPECT_FALSE(live<SidebarPanel>());
    sidebar = &show<SidebarPanel>();
    run(0.5f);
    the(sidebar->closeBtn).click();
    run(1);
    EXPECT_FALSE(live<SidebarPanel>());
    // Still one request, the one from the ok button: closing must not open the side card.
    EXPECT_EQ(sent("onShowSideCardView").size(), 1u);
    EXPECT_EQ(sent("ADShowNative"), (Strings{"108", "108"}));
}

// With the game clock at zero, the badge can only move on real time. It goes from 0 to 20 degrees
// in a second and back in the next, so half a second later it is near 10. One 0.05 s step is about
// 1 degree, which the 1.5 tolerance covers.
TEST_F(DialogPanels, AdvertisementBadgeSwingsOnTheRealClock) {
    show<BrawnPanel>();
    engine::RectLayout& badge = the(the(e->findComponent<AdBtnAnime>()).getComponent<engine::RectLayout>());
    e->time().setScale(0);
    run(1, 0.05f);
    EXPECT_NEAR(badge.rotation, 20, 1.5f);
    run(1, 0.05f);
    EXPECT_NEAR(badge.rotation, 0, 1.5f) << "and back";
    run(0.5f, 0.05f);
    EXPECT_NEAR(badge.rotation, 10, 1.5f);
}

// ---- the video gifts ----

struct Gift {
    // The registered name, used to show the panel, to choose the expected amounts and to name the
    // test.
    const char* panel;
    // The tag the panel must send with its video request.
    const char* tag;
    // The success alert, expected in English because the fixture leaves that language set.
    const char* paidEn;
    // The failure alert, expected in Chinese because the failure test switches the language first.
    const char* failedCh;
};

// GoogleTest finds this overload by argument lookup and prints the panel's name in failures
// instead of the struct's raw bytes.
void PrintTo(const Gift& gift, std::ostream* os) {
    *os << gift.panel;
}

// Runs each test once per gift from a known profile of 100 coins, 0 brawns and level 3, so that a
// payment of the wrong kind shows as clearly as a missing one.
class VideoGifts : public DialogPanels, public ::testing::WithParamInterface<Gift> {
protected:
    VideoGifts() {
        BrawnManager& profile = BrawnManager::Instance();
        profile.Coins(100);
        profile.Brawns(0);
        profile.Levels(3);
    }
    VideoRewardPanel& gift() {
        return the(dynamic_cast<VideoRewardPanel*>(ui().ShowPanel(GetParam().panel)));
    }
};

TEST_P(VideoGifts, AWatchedVideoPaysOnceAndCloses) {
    VideoRewardPanel& panel = gift();
    EXPECT_EQ(sent("ADShowNative"), Strings{"101"});
    run(0.5f);
    // The answer is scripted before the request, so it is ready when the panel asks.
    answerVideo(true);
    panel.RequestVideo();
    EXPECT_EQ(sent("TestADShowVideo"), Strings{GetParam().tag});
    run(1);
    const std::string kind = GetParam().panel;
    BrawnManager& profile = BrawnManager::Instance();
    // Only the gift's own value may move: 100 + 2000 = 2100 coins, 0 + 10 = 10 brawns, or level 3
    // + 1 = 4. The other two must keep their starting values.
    EXPECT_EQ(profile.Coins(), kind == "GetCoinsPanel" ? 2100 : 100);
    EXPECT_EQ(profile.Brawns(), kind == "BrawnPanel" ? 10 : 0);
    EXPECT_EQ(profile.Levels(), kind == "UnlockPanel" ? 4 : 3);
    EXPECT_EQ(sent("ADShowAlert"), Strings{GetParam().paidEn});
    EXPECT_FALSE(ui().GetPanel(kind));
    // The unlock gift closes without the "106" that the other two send.
    EXPECT_EQ(sent("ADShowNative"), kind == "UnlockPanel" ? Strings{"101"} : (Strings{"101", "106"}));
}

TEST_P(VideoGifts, AFailedVideoPaysNothingAndSaysSoInTheGamesLanguage) {
    // Set before the panel asks, so the alert is worded in Chinese; the base fixture's destructor
    // undoes it.
    LanguageManager::mLanguage = Language::Chinese;
    VideoRewardPanel& panel = gift();
    answerVideo(false);
    panel.RequestVideo();
    run(1);
    BrawnManager& profile = BrawnManager::Instance();
    EXPECT_EQ(profile.Coins(), 100);
    EXPECT_EQ(profile.Brawns(), 0);
    EXPECT_EQ(profile.Levels(), 3);
    EXPECT_EQ(sent("ADShowAlert"), Strings{GetParam().failedCh});
    EXPECT_TRUE(ui().GetPanel(GetParam().panel)) << "open for another try";
}

// Two tests times three gifts gives six cases. The panel name becomes the test suffix, so it must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Gifts, VideoGifts,
    ::testing::Values(
        Gift{"GetCoinsPanel", "Coins", "Congratulations on successfully get 2000 coins!", "领取金币失败!"},
        Gift{"BrawnPanel", "Brawns", "Congratulations on successfully get 10 brawns!", "领取体力失败!"},
        Gift{"UnlockPanel", "unLock", "Congratulations on successfully unlocking the next level!",
             "解锁关卡失败!"}),
    [](const ::testing::TestParamInfo<Gift>& p) { return std::string(p.param.panel); });

// No video answer is scripted here, so the checks cover only the request each button sends and the
// closing.
TEST_F(DialogPanels, GiftButtonsCloseOrAskForTheVideo) {
    BrawnPanel& brawns = show<BrawnPanel>();
    run(1);
    the(brawns.freeBtn).click();
    EXPECT_EQ(sent("TestADShowVideo"), Strings{"Brawns"});
    the(brawns.noBtn).click();
    run(1);
    EXPECT_FALSE(live<BrawnPanel>());

    UnlockPanel& unlock = show<UnlockPanel>();
    run(1);
    the(unlock.unLockBtn).click();
    EXPECT_EQ(sent("TestADShowVideo"), (Strings{"Brawns", "unLock"}));
    the(unlock.closeBtn).click();
    run(1);
    EXPECT_FALSE(live<UnlockPanel>());
}

// The payment must not depend on the panel that asked for it, since a player can close the panel
// before the video's answer arrives.
TEST_F(DialogPanels, AnAnswerAfterThePanelHasGoneStillPays) {
    BrawnManager::Instance().Coins(0);
    show<GetCoinsPanel>().RequestVideo();
    ui().HidePanel<GetCoinsPanel>();
    run(1);
    ASSERT_FALSE(live<GetCoinsPanel>());
    // Delivers the answer by hand, once the panel is known to be gone; the coins then go from 0 to
    // 2000.
    the(e->findComponent<ClientIdeMessage>()).callMsg("ok");
    EXPECT_EQ(BrawnManager::Instance().Coins(), 2000);
}

} // namespace
