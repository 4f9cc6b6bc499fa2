/*
 * Checks which commands the bridge sends and how it acts on the replies, using a layer that
 * records command and argument pairs in order. A test calls a wrapper or a component's method,
 * feeds any reply in through callBack, and then compares the record. The record grows during a
 * test, so it is cleared wherever two phases are compared separately.
 */
#include "bridge/ad_event.h"
#include "bridge/ad_show.h"
#include "bridge/bridge_test_support.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "bridge/j_operate_function.h"
#include "bridge/language_manager.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/text.h"

using Sent = std::vector<engine::SentCommand>;

TEST_F(BridgeTest, EachPlacementSendsItsCommandAndCode) {
    // A row pairs a wrapper with the full list it must send, so an extra command fails as well as
    // a wrong one. A command without an argument is recorded with an empty text, and AdPause is
    // the row that expects two commands, in that order.
    struct Case {
        void (*wrapper)();
        Sent sent;
    };
    const std::vector<Case> cases = {
        {AdShow::AdCom, {{"ADShowNative", "101"}}},
        {AdShow::AdLoad, {{"ADShowNative", "102"}}},
        {AdShow::AdWin, {{"TestADShowNative", "103"}}},
        {AdShow::AdLost, {{"TestADShowNative", "104"}}},
        {AdShow::AdLevelChoose, {{"ADShowNative", "105"}}},
        {AdShow::AdHome, {{"ADShowNative", "106"}}},
        {AdShow::AdOther, {{"ADShowNative", "107"}}},
        {AdShow::AdInGame, {{"ADShowNative", "108"}}},
        {AdShow::AdInGamePause, {{"ADShowNative", "109"}}},
        {AdShow::AdStartToGame, {{"ADShowNative", "110"}}},
        {AdShow::AdLoadEnd, {{"ADShowNative", "144"}}},
        {AdShow::AdPause, {{"ADShowNative", "101"}, {"TestADInterstitial", ""}}},
        {AdShow::AdQuit, {{"ADShowQuit", ""}}},
        {AdShow::AdLogout, {{"onLogout", ""}}},
        {AdShow::AdYscl, {{"YinSiZhengCe", ""}}},
        {AdShow::AdMore, {{"ADShowMoreExciting", ""}}},
        {AdShow::AdSideBar, {{"onShowSideCardView", ""}}},
        {AdShow::AdVibShort, {{"onVibrateShort", ""}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        layer->clear();
        cases[i].wrapper();
        // The row number is printed because a function pointer in a failure message would not tell
        // which wrapper it was.
        EXPECT_EQ(layer->sent(), cases[i].sent) << "case " << i;
    }
    EXPECT_TRUE(e->log().contains("<color=#005aff> ============== Cell: ADShowVideo") ||
                e->log().contains(
                    "<color=#005aff> ============== Cell: onVibrateShort , parame:  ============ </color>"));
}

TEST_F(BridgeTest, BilingualTextsFollowTheLanguage) {
    ASSERT_EQ(LanguageManager::mLanguage, Language::English); // nobody has chosen yet
    EXPECT_EQ(AdShow::AdFanYi("领取成功", "Got it"), "Got it");
    LanguageManager::mLanguage = Language::Chinese;
    EXPECT_EQ(AdShow::AdFanYi("领取成功", "Got it"), "领取成功");
    // A caller may keep the answer by reference past the texts it was chosen from.
    const std::string& kept = AdShow::AdFanYi(std::string("一次性"), std::string("one-off"));
    // Both arguments were temporaries that ended with the statement above, so this read is valid
    // only if AdFanYi returns a reference to storage that outlives them.
    EXPECT_EQ(kept, "一次性");
    // The language is looked up when the alert is sent: the same pair of texts gives the Chinese
    // one here and the English one after the switch.
    AdShow::AdAlert("广告未播放完", "The video did not finish");
    LanguageManager::mLanguage = Language::English;
    AdShow::AdAlert("广告未播放完", "The video did not finish");
    EXPECT_EQ(layer->sent(),
              (Sent{{"ADShowAlert", "广告未播放完"}, {"ADShowAlert", "The video did not finish"}}));
}

// AdQuitFrom first asks for the channel record and decides in the reply. With showExit false the
// layer's quit command follows and the game's callback stays uncalled; with true it is the other
// way round.
TEST_F(BridgeTest, QuitGoesToTheGamesOwnDialogOnlyWhereTheChannelShowsIt) {
    int shown = 0;
    AdShow::AdQuitFrom([&] { ++shown; });
    callBack("callChannel", R"({"showExit":false})");
    EXPECT_EQ(layer->sent(), (Sent{{"onChannelInfo", ""}, {"ADShowQuit", ""}}));
    EXPECT_EQ(shown, 0);

    layer->clear();
    AdShow::AdQuitFrom([&] { ++shown; });
    callBack("callChannel", R"({"showExit":true})");
    EXPECT_EQ(layer->sent(), (Sent{{"onChannelInfo", ""}}));
    EXPECT_EQ(shown, 1);
    AdShow::AdQuitFrom();
    callBack("callChannel", R"({"showExit":true})"); // no dialog given: nothing happens
    // The last command is still the channel request, so no ADShowQuit came after the reply.
    EXPECT_EQ(layer->sentCommands().back(), "onChannelInfo");
}

TEST_F(BridgeTest, DayDifferenceCountsCalendarDays) {
    // Two minutes apart, but midnight lies between them, so the answer is 1; the next pair is
    // almost 24 hours apart within one date and gives 0.
    EXPECT_EQ(AdShow::AdDayDiff({2026, 12, 22, 23, 59, 0}, {2026, 12, 23, 0, 1, 0}), 1);
    EXPECT_EQ(AdShow::AdDayDiff({2026, 12, 22, 0, 0, 0}, {2026, 12, 22, 23, 59, 59}), 0);
    // The elapsed time is an hour short of three days, yet the dates are three apart, across a
    // change of month and year.
    EXPECT_EQ(AdShow::AdDayDiff({2026, 12, 30, 8, 0, 0}, {2027, 1, 2, 7, 0, 0}), 3);
    EXPECT_TRUE(e->log().contains("2027-01-02-2026-12-30=3"));
}

TEST_F(BridgeTest, TestFlagAndAudioCommandsFormTheirNames) {
    // A true flag puts "Test" in front of the command name, while a number such as the 2 below
    // travels as text in the argument.
    ClientIdeSystem::Control(ClientIde::Native, "103", true);
    ClientIdeSystem::Control(ClientIde::Interstitial, true);
    ClientIdeSystem::Control(ClientIde::ReqOperate, 2);
    // The audio argument joins path, flag, volume and number with underscores. StopSound is
    // expected with "true" although false is passed, and PauseMusic without arguments gives an
    // empty path, "true" and two zeros.
    ClientIdeSystem::IS_AUDIO_CLIENT(ClientIde::PlayMusic, "Sounds/Win", false, 0.5f, 2);
    ClientIdeSystem::Control(ClientIde::StopSound, "Sounds/Win", false, 1, 1);
    ClientIdeSystem::Control(ClientIde::PauseMusic);
    // This number adds nothing to the record: the expected list ends with PauseMusic.
    ClientIdeSystem::Control(9);
    EXPECT_EQ(layer->sent(), (Sent{{"TestADShowNative", "103"},
                                   {"TestADInterstitial", ""},
                                   {"onReqOperate", "2"},
                                   {"PlayMusic", "Sounds/Win_false_0.5_2"},
                                   {"StopSound", "Sounds/Win_true_1_1"},
                                   {"PauseMusic", "_true_0_0"}}));
}

TEST_F(BridgeTest, SettingsViewFollowsTheChannelAndLogoutErasesEverything) {
    auto make = [&](const char* name) { return e->createObject(name); };
    engine::SceneObject* mail = make("Email");
    auto* mailText = mail->addComponent<engine::Text>();
    engine::SceneObject* more = make("MoreGame");
    engine::SceneObject* yscl = make("Yscl");
    engine::SceneObject* logout = make("Logout");
    // The object is held under construction so that the four fields are set before
    // finishConstruction, after which the channel request is expected.
    engine::SceneObject* viewObject = e->createUnderConstruction("Settings", nullptr);
    auto* view = viewObject->addComponent<ADEvent>();
    view->Email = mail;
    view->MoreGame = more;
    view->YsclBtn = yscl;
    view->ShowLogout = logout;
    e->finishConstruction(*viewObject);
    EXPECT_EQ(layer->sentCommands(), (std::vector<std::string>{"onChannelInfo"}));
    callBack("callChannel", R"({"mail":"help@game","showMail":true,"moreGames":false,"ysclBtn":true})");
    EXPECT_TRUE(mail->activeSelf());
    EXPECT_EQ(mailText->text, "客服邮箱:help@game");
    EXPECT_FALSE(more->activeSelf());
    EXPECT_TRUE(yscl->activeSelf());
    // The record above has no showLogout entry, and a missing entry counts as false.
    EXPECT_FALSE(logout->activeSelf());

    e->prefs().setInt("TestCoins", 500);
    e->prefs().setString("Agree to the privacy policy", "Agreed");
    e->prefs().save();
    layer->clear();
    view->Logout();
    EXPECT_FALSE(e->prefs().has("TestCoins"));
    EXPECT_FALSE(e->prefs().has("Agree to the privacy policy"));
    EXPECT_EQ(layer->sent(), (Sent{{"ADShowTost", "数据已清除"}}));
    // With the game clock stopped, a wait on scaled time would never end. After 170 frames the
    // notice is still the one command sent, and within 15 more the quit command has followed.
    e->time().setScale(0); // the notice waits on the real clock
    testing_support::runFrames(*e, 170);
    EXPECT_EQ(layer->sent().size(), 1u);
    testing_support::runFrames(*e, 15);
    EXPECT_EQ(layer->sent().back(), (engine::SentCommand{"ADShowQuit", ""}));
}

TEST_F(BridgeTest, OperationOffersShowTheirTemplate) {
    // The template is stored inactive, so the activeSelf check below proves that the offer
    // switches its copy on.
    data.write("templates/Offers/Rain.json", R"({"name":"Rain","active":false})");
    auto* operate = e->createObject("Operate")->addComponent<JOperateFunction>();
    operate->LBR = {"Offers/Rain"};
    callBack("callAcceptOperate", "Lucky bag rain");
    callBack("callAcceptOperate", "Random props"); // no template set for it
    callBack("callAcceptOperate", "Something else");
    // Three offers arrive but one child results: the second has no template set and the third is
    // an unknown name.
    ASSERT_EQ(operate->object().childCount(), 1u);
    EXPECT_TRUE(operate->object().child(0)->activeSelf());
    EXPECT_TRUE(e->log().contains("接收到类型Lucky bag rain,请求显示"));
    EXPECT_TRUE(e->log().contains("随机道具事件处理"));
}
