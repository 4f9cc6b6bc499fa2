#pragma once
// The skin shop: skins bought for coins and put in use one at a time; the first is free.

#include "engine/core/ref.h"
#include "ui/item_shelf.h"
#include "ui/shop_item.h"
#include "ui/shop_window_panel.h"

#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

class SkinShopPanel : public ShopWindowPanel, public ItemShop {
public:
    std::vector<engine::Ref<SkinItem>> items; // item i has id i
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::Button> closeBtn, coinsBtn;

    void BuyItem(ShopItem& item) override;
    void UseItem(ShopItem& item) override;
    void ChangeCoins();

    void Init() override;

private:
    static constexpr ItemShelf shelf{PrefKeys::TorvakItemSkin, PrefKeys::CurrentTorvakSkinNum, true};
};
