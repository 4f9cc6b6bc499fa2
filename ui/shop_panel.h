#pragma once
// The role-and-wear shop: two tabs, skins (the first free) and wear (none free), each bought for
// coins and put in use one at a time. The skin in use is also kept under "Skin", and a bought
// skin under "Skin_Skin"+id.

#include "engine/core/ref.h"
#include "ui/item_shelf.h"
#include "ui/shop_item.h"
#include "ui/shop_window_panel.h"

#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

class ShopPanel : public ShopWindowPanel, public ItemShop {
public:
    std::vector<engine::Ref<SkinItem>> skinItems;
    std::vector<engine::Ref<WearItem>> wearItems;
    engine::Ref<engine::SceneObject> roleForm, wearForm; // the tabs' pages
    engine::Ref<engine::Button> roleBtn, wearBtn, closeBtn, coinsBtn;
    engine::Ref<engine::Text> coins;

    void BuyItem(ShopItem& item) override;
    void UseItem(ShopItem& item) override;
    void ChangeCoins();
    // Shows the skins' page (true) or the wear's.
    void ShowForm(bool role);

    void Init() override;

private:
    static constexpr ItemShelf skins{PrefKeys::PellanItemSkin, PrefKeys::PellanCurrentSkinNum, true};
    static constexpr ItemShelf wear{PrefKeys::LumewayItemWear, PrefKeys::CurrentWearNum, false};
};
