// The gun shop through its real template, with a scripted publisher layer: the rifle a new
// profile gets, paging, buying with enough and with too few coins, the rating bars.

#include "bridge/language_manager.h"
#include "core/brawn_manager.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/get_coins_panel.h"
#include "ui/gun_shop_panel.h"
#include "ui/guns_item.h"
#include "ui/main_panel.h"
#include "ui/msg_panel.h"
#include "ui/reward_displays.h"
#include "ui/ui_manager.h"
#include "ui/ui_test_support.h"

namespace {

// Starts in the MainMenu scene, where both the shop and the main panel can be shown.
struct GunShop : PanelFlowTest {
    GunShop() { e->scenes().loadNow("MainMenu"); }
    // The language is static and would carry over into the next test, so it goes back to English
    // even when a test fails midway.
    ~GunShop() override { LanguageManager::mLanguage = Language::English; }

    GunShopPanel& open() {
        GunShopPanel& shop = the(UIManager::Instance().ShowPanel<GunShopPanel>());
        run(0.5f);
        return shop;
    }
    int stored(const std::string& key) { return e->prefs().getInt(key, 0); }
    static bool shown(const engine::Ref<engine::Button>& b) { return the(b).object().activeSelf(); }
    // The one rifle picture on show.
    static int shownRifle(GunShopPanel& shop) {
        int shownId = -1, count = 0;
        for (const engine::Ref<GunsItem>& gun : shop.gunsItems)
            if (the(gun).object().activeSelf()) shownId = the(gun).id, ++count;
        return count == 1 ? shownId : -count;
    }
};

TEST_F(GunShop, ANewProfileOwnsAndCarriesTheFirstRifleAndPagesRoundTheFour) {
    GunShopPanel& shop = open();
    EXPECT_EQ(shop.gunsItems.size(), 4u) << "the rig's four looks";
    EXPECT_EQ(shop.pages.size(), shop.gunsItems.size());
    // Nothing was bought: opening the shop alone stores rifle 0 as owned and, as id + 1, carries
    // 1.
    EXPECT_EQ(stored("QuillfenGun0"), 1);
    EXPECT_EQ(stored("selectedgun"), 1);
    EXPECT_EQ(the(shop.GunPrice).text, "Owned");
    EXPECT_FALSE(shown(shop.buyBtn));
    EXPECT_EQ(shownRifle(shop), 0);

    shop.PagePrev(); // back from the first: the last
    // One step back from index 0 wraps to index 3, the last of the four.
    EXPECT_EQ(shownRifle(shop), 3);
    EXPECT_EQ(the(shop.GunName).text, "Arctic Bear");
    EXPECT_EQ(the(shop.GunPrice).text, "3000 Coins");
    EXPECT_TRUE(shown(shop.buyBtn));
    EXPECT_EQ(stored("selectedgun"), 1) << "a locked rifle is not carried";
    shop.PageNext();
    EXPECT_EQ(shownRifle(shop), 0);
    shop.PageNext();
    shop.PageNext();
    shop.PageNext();
    shop.PageNext(); // forward from the last: the first
    EXPECT_EQ(shownRifle(shop), 0);
    // One page back, one forward and then a full round of four make six cues.
    EXPECT_EQ(sent("ADShowNative"), std::vector<std::string>(6, "105")) << "a cue per page";
}

// 500 coins against a price of 800: the purchase stops at the price check, before coins, ownership
// or the carried rifle are touched.
TEST_F(GunShop, TooFewCoinsOpenTheCoinGiftAndSpendNothing) {
    BrawnManager::Instance().Coins(500);
    GunShopPanel& shop = open();
    shop.PageNext();
    ASSERT_EQ(the(shop.GunPrice).text, "800 Coins");
    the(shop.buyBtn).click();
    EXPECT_NE(UIManager::Instance().GetPanel<GetCoinsPanel>(), nullptr);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 500);
    EXPECT_EQ(stored("QuillfenGun1"), 0);
    EXPECT_EQ(stored("selectedgun"), 1);
    EXPECT_EQ(UIManager::Instance().GetPanel<MsgPanel>(), nullptr) << "no message";
    EXPECT_TRUE(shown(shop.buyBtn));
}

TEST_F(GunShop, BuyingWithEnoughCoinsOwnsAndCarriesTheRifleAndSaysSo) {
    LanguageManager::mLanguage = Language::Chinese;
    // Exactly the price, the smallest balance that still buys: 800 - 800 leaves 0.
    BrawnManager::Instance().Coins(800);
    // BuyGun refreshes the main panel's coin count only when that panel exists, so it is shown
    // before the purchase.
    MainPanel& main = the(UIManager::Instance().ShowPanel<MainPanel>());
    GunShopPanel& shop = open();
    EXPECT_EQ(the(shop.coins).text, "800");
    shop.PageNext();
    EXPECT_EQ(the(shop.GunName).text, "夜枭");
    EXPECT_EQ(the(shop.GunPrice).text, "800 金币");
    the(shop.buyBtn).click();
    EXPECT_EQ(BrawnManager::Instance().Coins(), 0);
    EXPECT_EQ(stored("QuillfenGun1"), 1);
    EXPECT_EQ(stored("selectedgun"), 2);
    EXPECT_EQ(the(shop.GunPrice).text, "已选择");
    EXPECT_FALSE(shown(shop.buyBtn));
    EXPECT_EQ(the(shop.coins).text, "0");
    EXPECT_EQ(the(main.coins).text, "0");
    EXPECT_EQ(the(the(UIManager::Instance().GetPanel<MsgPanel>()).message).text, "购买商品成功!");

    // Showing the first rifle again carries it; the bought one stays owned.
    shop.PagePrev();
    EXPECT_EQ(stored("selectedgun"), 1);
    shop.PageNext();
    EXPECT_EQ(stored("selectedgun"), 2);
    // The fallback of -1 tells a stored balance of 0 from one that was not stored at all.
    EXPECT_EQ(e->prefs().getInt("TestCoins", -1), 0) << "saved";

    BrawnManager::Instance().AddCoins(200); // a reward paid elsewhere
    // The shop stays open while the coins change, so its count has to be refreshed from outside.
    RefreshCoinDisplays();
    EXPECT_EQ(the(shop.coins).text, "200");
}

TEST_F(GunShop, RatingBarsFillInHundredthsOnTheGameClock) {
    GunShopPanel& shop = open();
    shop.GetGun(3);
    // Frames of 1/128 s are shorter than the 0.01 s wait, so the bars climb well up before the
    // next rifle is shown.
    run(1, 1.0f / 128);
    shop.GetGun(0); // restarts the bars: a routine each, 0.01 every 0.01 s of game time
    engine::Image& damage = the(shop.damageBar);
    // The bar is emptied as the routine starts, before any time has passed.
    EXPECT_EQ(damage.fillAmount, 0);
    // A single frame of 0.25 s covers 25 waits, yet the fill moves by one step only.
    run(0.25f, 0.25f);
    EXPECT_NEAR(damage.fillAmount, 0.01f, 1e-6f) << "a step per wait, at most one a frame";
    // Were the earlier fill still running, this bar would have taken two steps and stand at 0.02.
    EXPECT_NEAR(the(shop.accuracyBar).fillAmount, 0.01f, 1e-6f) << "the last rifle's fill stopped";
    // 256 frames: even at one step every two frames that is 128 steps, more than the 100 a full
    // bar needs.
    run(2, 1.0f / 128);
    for (const engine::Ref<engine::Image>& bar :
         {shop.damageBar, shop.accuracyBar, shop.fireRateBar, shop.portablityBar, shop.bulletsBar})
        EXPECT_GT(the(bar).fillAmount, 0.1f);
    // Stops at the rating, never short of it nor past it by more than its last step, though the
    // rifle shown before rated higher.
    EXPECT_NEAR(damage.fillAmount, the(shop.gunsItems[0]).Damage, 0.011f);
    // The tolerance is one step of 0.01 with a little room for float rounding.
    EXPECT_NEAR(the(shop.accuracyBar).fillAmount, the(shop.gunsItems[0]).Accuracy, 0.011f);
    // At scale 0 the bar is still emptied, but the first wait doesn't end, so it stays at 0 for
    // the whole second.
    e->time().setScale(0);
    shop.GetGun(3);
    run(1);
    EXPECT_EQ(damage.fillAmount, 0) << "held while the game clock stands";
}

// The other tests show the shop directly; this one covers the click handler of the menu's button.
TEST_F(GunShop, TheMainMenuShopButtonOpensTheShop) {
    MainPanel& main = the(UIManager::Instance().ShowPanel<MainPanel>());
    run(1);
    the(main.shopBtn).click();
    run(0.5f);
    EXPECT_NE(UIManager::Instance().GetPanel<GunShopPanel>(), nullptr);
}

} // namespace
