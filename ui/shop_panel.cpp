/*
 * Runs a shop of two tabs over two shelves, one for skins and one for wear. Init loads both
 * shelves from their items and wires the buttons; item presses arrive through BuyItem and UseItem,
 * which pick the shelf by the item's dynamic type. Only skins get the click sound, the placement
 * call and the extra preference keys here.
 */
#include "ui/shop_panel.h"

#include "bridge/ad_show.h"
#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/get_coins_panel.h"
#include "ui/main_panel.h"
#include "ui/reward_displays.h"
#include "ui/ui_manager.h"

void ShopPanel::Init() {
    skins.Load(skinItems);
    wear.Load(wearItems);
    ChangeCoins();
    OnClickWithSound(closeBtn, [] { UIManager::Instance().HidePanel<ShopPanel>(); });
    OnClickWithSound(coinsBtn, [] { UIManager::Instance().ShowPanel<GetCoinsPanel>(); });
    OnClickWithSound(roleBtn, [this] {
        AdShow::AdLevelChoose();
        ShowForm(true);
    });
    OnClickWithSound(wearBtn, [this] {
        AdShow::AdLevelChoose();
        ShowForm(false);
    });
    // The skins' page is the one showing after Init, whatever the template had active.
    ShowForm(true);
}

void ShopPanel::ShowForm(bool role) {
    // The two pages get opposite flags, so one shows at a time.
    if (engine::SceneObject* page = roleForm.get()) page->setActive(role);
    if (engine::SceneObject* page = wearForm.get()) page->setActive(!role);
}

void ShopPanel::BuyItem(ShopItem& item) {
    const bool isWear = dynamic_cast<WearItem*>(&item) != nullptr;
    if (!isWear) PlayButtonSound();
    // Tested before Buy, while the item is still locked and the coins unspent; having exactly the
    // price is enough.
    if (!isWear && item.state == 0 && BrawnManager::Instance().Coins() >= item.price) AdShow::AdLevelChoose();
    // A refused purchase ends here, so no skin key is written and no coin display is redrawn.
    if (!(isWear ? wear : skins).Buy(item)) return;
    if (!isWear) {
        engine().prefs().setInt(PrefKeys::numbered(PrefKeys::Skin_Skin, item.id), 1);
        engine().prefs().save();
    }
    ChangeCoins();
    // The main panel shows the same coins, and may not exist yet.
    if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>()) main->ChangeCoins();
}

void ShopPanel::UseItem(ShopItem& item) {
    if (dynamic_cast<WearItem*>(&item)) {
        wear.Use(item, wearItems);
        return;
    }
    AdShow::AdLevelChoose();
    PlayButtonSound();
    // "Skin" follows the shelf only when the shelf accepted the change.
    if (!skins.Use(item, skinItems)) return;
    engine().prefs().setInt(PrefKeys::Skin.name, item.id);
    engine().prefs().save();
}

void ShopPanel::ChangeCoins() {
    ShowCoins(coins.get());
}

REGISTER_COMPONENT(ShopPanel,
                   BASE(ShopWindowPanel),
                   FIELD(skinItems),
                   FIELD(wearItems),
                   FIELD(roleForm),
                   FIELD(wearForm),
                   FIELD(roleBtn),
                   FIELD(wearBtn),
                   FIELD(closeBtn),
                   FIELD(coinsBtn),
                   FIELD(coins),
                   MESSAGE(ChangeCoins));
