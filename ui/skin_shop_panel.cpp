/*
 * Runs a shop with a single shelf of items. Init loads the shelf and wires the buttons; item
 * presses come in through BuyItem and UseItem, which leave the decision to the shelf and play the
 * click sound either way.
 */
#include "ui/skin_shop_panel.h"

#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/get_coins_panel.h"
#include "ui/main_panel.h"
#include "ui/reward_displays.h"
#include "ui/ui_manager.h"

void SkinShopPanel::Init() {
    shelf.Load(items);
    ChangeCoins();
    OnClickWithSound(closeBtn, [] { UIManager::Instance().HidePanel<SkinShopPanel>(); });
    OnClickWithSound(coinsBtn, [] { UIManager::Instance().ShowPanel<GetCoinsPanel>(); });
}

void SkinShopPanel::BuyItem(ShopItem& item) {
    PlayButtonSound();
    // A refused purchase leaves the coin displays as they are.
    if (!shelf.Buy(item)) return;
    ChangeCoins();
    // Keeps the main panel's coins in step, if that panel exists.
    if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>()) main->ChangeCoins();
}

void SkinShopPanel::UseItem(ShopItem& item) {
    PlayButtonSound();
    shelf.Use(item, items);
}

void SkinShopPanel::ChangeCoins() {
    ShowCoins(coins.get());
}

REGISTER_COMPONENT(SkinShopPanel,
                   BASE(ShopWindowPanel),
                   FIELD(items),
                   FIELD(coins),
                   FIELD(closeBtn),
                   FIELD(coinsBtn),
                   MESSAGE(ChangeCoins));
