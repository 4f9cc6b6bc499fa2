// The four shops no menu opens, through their real templates and the scene that shows them: the
// one ownership model (locked, owned, in use; the free first skin; one item in use), buying with
// enough and too few coins, the role-and-wear shop's tabs and worn item, the video unlock, cars.

#include "bridge/client_ide_message.h"
#include "core/brawn_manager.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/car_shop_panel.h"
#include "ui/get_coins_panel.h"
#include "ui/msg_panel.h"
#include "ui/shop_panel.h"
#include "ui/skin_shop_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_test_support.h"
#include "ui/unlock_skin_shop_panel.h"
#include "ui/wear_equip.h"

#include <fstream>
#include <sstream>

namespace {

// Starts in the main menu with a fresh set of prefs read through stored(). The helpers turn each
// item's buttons and mark into a word, so one string comparison covers a whole shelf.
struct ItemShops : PanelFlowTest {
    ItemShops() {
        // The real Shops scene is copied into the test's own data, because the last test loads it
        // by name.
        std::ifstream in(testing_support::gameAssets() / "scenes" / "Shops.json");
        std::stringstream text;
        text << in.rdbuf();
        data.write("scenes/Shops.json", text.str());
        e->scenes().loadNow("MainMenu");
    }
    // Pass -1 as `absent` where 0 is a real value: a current id of 0 means the first item, not a
    // missing entry.
    int stored(const std::string& key, int absent = 0) { return e->prefs().getInt(key, absent); }
    // What an item shows: "buy", "use" or "in use" (and "?" for anything else).
    static std::string shows(const ShopItem& item) {
        // Exactly one of the three may be active. Two at once, or none, gives "?", which fails the
        // comparison of the whole shelf.
        const bool buy = the(item.buyBtn).object().activeSelf(), use = the(item.useBtn).object().activeSelf(),
                   used = the(item.usedMark).activeSelf();
        if (buy && !use && !used) return "buy";
        if (!buy && use && !used) return "use";
        if (!buy && !use && used) return "in use";
        return "?";
    }
    // Joins the words in shelf order, as in "in use, buy, buy, buy".
    template <class Item>
    static std::string shelf(const std::vector<engine::Ref<Item>>& items) {
        std::string all;
        for (const auto& item : items)
            all += (all.empty() ? "" : ", ") + shows(the(item));
        return all;
    }
};

TEST_F(ItemShops, TheSkinShopGivesTheFirstSkinSellsTheOthersAndPutsOneInUse) {
    BrawnManager::Instance().Coins(400);
    // A pointer, because reopening later in the test gives a panel that has to be looked up
    // afresh.
    SkinShopPanel* shop = &reopen<SkinShopPanel>();
    EXPECT_EQ(sent("ADShowNative"), std::vector<std::string>{"101"});
    EXPECT_EQ(shelf(shop->items), "in use, buy, buy, buy");
    // The free first skin is stored as in use (2) and its id 0 as the current one, though nobody
    // clicked it.
    EXPECT_EQ(stored("TorvakItemSkin0"), 2);
    EXPECT_EQ(stored("CurrentTorvakSkinNum", -1), 0);
    EXPECT_EQ(the(the(shop->items[1]).priceText).text, "X500");

    the(the(shop->items[1]).buyBtn).click(); // 400 of 500
    EXPECT_NE(UIManager::Instance().GetPanel<GetCoinsPanel>(), nullptr);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 400);
    // The refused purchase must leave the stored state locked as well as the balance untouched.
    EXPECT_EQ(stored("TorvakItemSkin1"), 0);

    BrawnManager::Instance().Coins(600);
    the(the(shop->items[1]).buyBtn).click();
    // 600 less the price of 500.
    EXPECT_EQ(BrawnManager::Instance().Coins(), 100);
    EXPECT_EQ(the(shop->coins).text, "100");
    // Buying only makes the skin owned; the first one stays in use until the use button is
    // clicked.
    EXPECT_EQ(shelf(shop->items), "in use, use, buy, buy");
    the(the(shop->items[1]).useBtn).click();
    // Using the second skin also puts the first back to owned, so one item is in use at a time.
    EXPECT_EQ(shelf(shop->items), "use, in use, buy, buy");
    EXPECT_EQ(stored("CurrentTorvakSkinNum"), 1);

    shop = &reopen<SkinShopPanel>();
    EXPECT_EQ(shelf(shop->items), "use, in use, buy, buy") << "read back";
    EXPECT_EQ(sent("ADShowNative").back(), "101");
    EXPECT_EQ(sent("ADShowNative").size(), 4u) << "101 twice, 106 when closed, and the coin gift's 101";
}

TEST_F(ItemShops, TheRoleAndWearShopKeepsSkinsAndWearApartAndShowsTheWornItem) {
    // Just enough for the one skin and the one wear bought below, 800 and 1200.
    BrawnManager::Instance().Coins(2000);
    ShopPanel* shop = &reopen<ShopPanel>();
    EXPECT_TRUE(the(shop->roleForm).activeSelf());
    EXPECT_FALSE(the(shop->wearForm).activeSelf());
    EXPECT_EQ(shelf(shop->skinItems), "in use, buy, buy, buy");
    EXPECT_EQ(shelf(shop->wearItems), "buy, buy, buy, buy") << "no wear is free";
    // With no free first wear nothing is stored as current, so the fallback of -1 comes back.
    EXPECT_EQ(stored("CurrentWearNum", -1), -1);

    the(the(shop->skinItems[1]).buyBtn).click();
    EXPECT_EQ(stored("PellanItemSkin1"), 1);
    // A role skin is recorded under a second set of keys beside the shelf's own: buying writes
    // both, and so does using it, as the next checks show.
    EXPECT_EQ(stored("Skin_Skin1"), 1);
    the(the(shop->skinItems[1]).useBtn).click();
    EXPECT_EQ(stored("Skin"), 1);
    EXPECT_EQ(stored("PellanCurrentSkinNum"), 1);

    the(shop->wearBtn).click();
    EXPECT_FALSE(the(shop->roleForm).activeSelf());
    EXPECT_TRUE(the(shop->wearForm).activeSelf());
    run(0.25f);
    the(the(shop->wearItems[2]).buyBtn).click();
    the(the(shop->wearItems[2]).useBtn).click();
    // Both shelves draw on the same coins, and using an item costs nothing, so the balance ends at
    // 0.
    EXPECT_EQ(BrawnManager::Instance().Coins(), 2000 - 800 - 1200);
    EXPECT_EQ(stored("CurrentWearNum"), 2);
    EXPECT_EQ(shelf(shop->wearItems), "buy, buy, in use, buy");
    // The wear shelf has its own keys, so putting a wear in use must not change which skin is in
    // use.
    EXPECT_EQ(shelf(shop->skinItems), "use, in use, buy, buy") << "skins untouched";
    EXPECT_EQ(sent("ADShowNative"), (std::vector<std::string>{"101", "105", "105", "105"}));

    // The panel is opened again so that the figure has to take the worn item from what was stored.
    shop = &reopen<ShopPanel>();
    the(shop->wearBtn).click();
    run(0.25f);
    // Only the model at index 2, the wear put in use above, may be active on the figure.
    WearEquip& figure = the(e->findComponents<WearEquip>().at(0));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(the(figure.wears[i]).activeSelf(), i == 2) << i;
}

TEST_F(ItemShops, AnUnlockableSkinOpensForAWatchedVideoOnly) {
    UnlockSkinShopPanel& shop = reopen<UnlockSkinShopPanel>();
    EXPECT_EQ(shelf(shop.items), "in use, buy, buy, buy");
    // The scripted answer holds for one request, so each click below gets its own.
    layer->answerOnce("ADShowVideo", {ClientIdeMessage::ObjectName, "callFail", "closed"});
    the(the(shop.items[2]).buyBtn).click();
    run(0.5f);
    // A failed video leaves the skin locked and is followed by an alert.
    EXPECT_EQ(stored("BranNochItemSkin2"), 0);
    EXPECT_EQ(sent("ADShowAlert").back(), "Failed to claim skin!");
    layer->answerOnce("ADShowVideo", {ClientIdeMessage::ObjectName, "callMsg", "ok"});
    the(the(shop.items[2]).buyBtn).click();
    run(0.5f);
    // Both clicks asked for a video under the same name; only the second was answered with
    // success.
    EXPECT_EQ(sent("ADShowVideo"), (std::vector<std::string>{"unlockSkin", "unlockSkin"}));
    // Stored as owned, not in use: the player still has to click the use button.
    EXPECT_EQ(stored("BranNochItemSkin2"), 1);
    EXPECT_EQ(sent("ADShowAlert").back(), "Congratulations on successfully obtaining a new skin!");
    EXPECT_EQ(shelf(shop.items), "in use, buy, use, buy");
    // The same success message must not set off a level unlock, so no unlock panel appears and the
    // level count stays 0.
    EXPECT_EQ(UIManager::Instance().GetPanel("UnlockPanel"), nullptr) << "no level unlock on the way";
    EXPECT_EQ(BrawnManager::Instance().Levels(), 0);
    the(the(shop.items[2]).useBtn).click();
    EXPECT_EQ(stored("CurrentBrannochSkinNum"), 2);
}

TEST_F(ItemShops, CarsAreFreeAndOneIsSelected) {
    // A balance above zero, so that any charge would show.
    BrawnManager::Instance().Coins(50);
    CarShopPanel& cars = reopen<CarShopPanel>();
    EXPECT_EQ(the(cars.priceText).text, "0");
    EXPECT_EQ(the(cars.selectText).text, "Select");
    // The pages go 0, 1, 2, back to 1, on to 2 and then round to 0, which makes three cars.
    cars.PageNext();
    EXPECT_EQ(the(cars.selectText).text, "Selected") << "the second car, when it opens";
    cars.PageNext();
    the(cars.buyBtn).click();
    // The purchase is confirmed with a message but takes nothing from the 50 coins.
    EXPECT_EQ(BrawnManager::Instance().Coins(), 50);
    EXPECT_EQ(the(the(UIManager::Instance().GetPanel<MsgPanel>()).message).text, "Buy item successful!");
    the(cars.selectBtn).click();
    EXPECT_EQ(the(cars.selectText).text, "Selected");
    EXPECT_EQ(stored("Racingcar_FirstTime"), 1);
    cars.PagePrev();
    // Selecting the third car took the selection away from the second, which was selected at the
    // start.
    EXPECT_EQ(the(cars.selectText).text, "Select");
    cars.PageNext();
    cars.PageNext(); // wraps to the first
    EXPECT_TRUE(the(cars.pages[0]).activeSelf());
}

TEST_F(ItemShops, TheShopsSceneShowsAllFourOverTheMenu) {
    e->scenes().loadNow("Shops");
    run(0.5f);
    UIManager& ui = UIManager::Instance();
    // All five must be up together: showing one shop may not take down another or the main panel.
    for (const char* panel :
         {"MainPanel", "CarShopPanel", "UnlockSkinShopPanel", "SkinShopPanel", "ShopPanel"})
        EXPECT_NE(ui.GetPanel(panel), nullptr) << panel;
}

} // namespace
