// The gift pack through its real template: one watched video pays it once, a failed one pays
// nothing, and afterwards its button reads as claimed.

#include "bridge/language_manager.h"
#include "core/brawn_manager.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/summa_gift_panel.h"
#include "ui/tips_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_test_support.h"

namespace {

// Starts each test in the main menu. The language is static and outlives the test, so the
// destructor sets it back to English for the tests that follow.
struct GiftPack : PanelFlowTest {
    GiftPack() { e->scenes().loadNow("MainMenu"); }
    ~GiftPack() override { LanguageManager::mLanguage = Language::English; }
    SummaGiftPanel& open() { return reopen<SummaGiftPanel>(); }
    static bool videoMark(SummaGiftPanel& gift) {
        return the(gift.rewardBtn).object().child(1)->activeSelf();
    }
};

TEST_F(GiftPack, PaysOnceAfterAWatchedVideoAndNothingAfterAFailedOne) {
    BrawnManager& profile = BrawnManager::Instance();
    // A starting balance of 3 tells brawns that were added from brawns that were overwritten: 3 +
    // 10 gives the 13 expected below.
    profile.Brawns(3);
    SummaGiftPanel* gift = &open();
    EXPECT_EQ(sent("ADShowNative"), std::vector<std::string>{"107"});
    EXPECT_EQ(the(gift->rewardText).text, "Reward");
    EXPECT_TRUE(videoMark(*gift));

    // The video's outcome is arranged before the click that asks for it.
    answerVideo(false);
    the(gift->rewardBtn).click();
    run(0.5f);
    EXPECT_EQ(profile.Coins(), 0);
    EXPECT_EQ(profile.Brawns(), 3);
    EXPECT_EQ(e->prefs().getInt("SummaGift"), 0);
    EXPECT_EQ(sent("ADShowAlert").back(), "Watch videos to earn rewards");
    EXPECT_TRUE(the(gift->rewardBtn).interactable);

    answerVideo(true);
    the(gift->rewardBtn).click();
    run(0.5f);
    EXPECT_EQ(profile.Coins(), 2666);
    EXPECT_EQ(profile.Brawns(), 13);
    EXPECT_EQ(e->prefs().getInt("QuillfenGun1"), 1) << "the shop's second rifle";
    EXPECT_EQ(e->prefs().getInt("SummaGift"), 1);
    EXPECT_FALSE(the(gift->rewardBtn).interactable);
    EXPECT_EQ(the(gift->rewardText).text, "Rewarded");
    EXPECT_FALSE(videoMark(*gift));

    // Refresh reads the stored flag again, so calling it must not unlock the button.
    gift->Refresh();
    answerVideo(true);
    the(gift->rewardBtn).click(); // claimed: the button does nothing
    run(0.5f);
    // The failed and the watched video each sent one request; the third click sent none.
    EXPECT_EQ(sent("TestADShowVideo"), (std::vector<std::string>{"buy", "buy"}));

    // Reopening runs the label choice again under the other language, while the claimed state
    // comes from the preferences.
    LanguageManager::mLanguage = Language::Chinese;
    gift = &open();
    EXPECT_EQ(the(gift->rewardText).text, "已领取");
    EXPECT_FALSE(the(gift->rewardBtn).interactable);
    EXPECT_EQ(profile.Coins(), 2666);
}

TEST_F(GiftPack, ASecondAnswerToAnEarlierRequestPaysNothingMore) {
    SummaGiftPanel& gift = open();
    answerVideo(true);
    the(gift.rewardBtn).click();
    answerVideo(true);
    // The button locks only when an answer has paid, so both clicks send a request. The second
    // answer finds the flag set and returns, leaving 2666 coins and not 5332.
    the(gift.rewardBtn).click(); // before the first answer came
    run(0.5f);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 2666);
}

TEST_F(GiftPack, ADrawnGridPrizeIsPaidAndMarked) {
    SummaGiftPanel& gift = open();
    // Grid prize 8 is the 2000 coins, and its mark is the key with 8 appended.
    gift.OnDraw(8);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 2000);
    EXPECT_EQ(e->prefs().getInt("New_GirdBox8"), 1);
    EXPECT_NE(UIManager::Instance().GetPanel<TipsPanel>(), nullptr);
    // An id outside the table gives a prize of amount 0, so the balance stays at 2000.
    gift.OnDraw(12); // no such prize
    EXPECT_EQ(BrawnManager::Instance().Coins(), 2000);
}

} // namespace
