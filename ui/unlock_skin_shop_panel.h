#pragma once
// The unlockable-skin shop: skins unlocked for a rewarded video ("unlockSkin") and put in use
// one at a time; the first is free. An unlock asks for the video at once: the level-unlock
// dialog's own button would open a level, not the skin.

#include "engine/core/ref.h"
#include "ui/item_shelf.h"
#include "ui/shop_item.h"
#include "ui/shop_window_panel.h"

#include <vector>

namespace engine {
class Button;
}

class UnlockSkinShopPanel : public ShopWindowPanel, public ItemShop {
public:
    std::vector<engine::Ref<UnlockSkinItem>> items;
    engine::Ref<engine::Button> closeBtn;

    void BuyItem(ShopItem& item) override; // the unlock
    void UseItem(ShopItem& item) override;
    // Asks for the video; watched, the skin last asked for is unlocked (also when the shop has
    // gone meanwhile).
    void UnLockSkin();

    void Init() override;

private:
    static constexpr ItemShelf shelf{PrefKeys::BranNochItemSkin, PrefKeys::CurrentBrannochSkinNum, true};
    int unlockId_ = -1;
};
