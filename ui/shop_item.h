#pragma once
// An item of the further shops (a skin, a piece of wear, an unlockable skin): 0 locked, 1 owned,
// 2 in use. It shows its price and buy button while locked, its use button while owned and its
// in-use mark while in use; its buttons reach the shop it sits in (the nearest `ItemShop` above
// it), so they do something only while that shop is up.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine
class ShopItem;

// What a shop does when one of its items' buttons is pressed.
class ItemShop {
public:
    virtual void BuyItem(ShopItem& item) = 0;
    virtual void UseItem(ShopItem& item) = 0;

protected:
    ~ItemShop() = default;
};

class ShopItem : public engine::Component {
public:
    int id = 0;    // its index in its shop
    int price = 0; // coins; unlockable skins cost a video instead
    int state = 0; // 0 locked, 1 owned, 2 in use
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> buyBtn, useBtn;
    engine::Ref<engine::SceneObject> usedMark;

    // Shows the state.
    void UpdateItem();

protected:
    void onStart() override;

private:
    ItemShop* shop() const;
    std::vector<engine::Subscription> clicks_;
};

// The skin shop's and the role-and-wear shop's skins.
class SkinItem : public ShopItem {};
// The role-and-wear shop's wear.
class WearItem : public ShopItem {};
// The unlockable-skin shop's skins, unlocked for a rewarded video.
class UnlockSkinItem : public ShopItem {};
