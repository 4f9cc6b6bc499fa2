/*
 * Binds an item's buttons to the shop above it and draws its state. A press looks up the nearest
 * ItemShop among the item's ancestors and hands it this item; the shop decides what happens, and
 * UpdateItem then shows whatever `state` holds.
 */
#include "ui/shop_item.h"

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"

#include <string>

void ShopItem::onStart() {
    auto listen = [this](const engine::Ref<engine::Button>& button, void (ItemShop::*action)(ShopItem&)) {
        if (engine::Button* b = button.get())
            clicks_.push_back(b->onClick.listen([this, action] {
                // Looked up at each press, not at start; without a shop above, the press does
                // nothing.
                if (ItemShop* owner = shop()) (owner->*action)(*this);
            }));
    };
    listen(buyBtn, &ItemShop::BuyItem);
    listen(useBtn, &ItemShop::UseItem);
    UpdateItem();
}

ItemShop* ShopItem::shop() const {
    // Starts at the parent, so the item's own object is not searched, and the innermost shop wins.
    for (engine::SceneObject* o = object().parent(); o; o = o->parent())
        for (const std::unique_ptr<engine::Component>& c : o->components())
            if (auto* owner = dynamic_cast<ItemShop*>(c.get())) return owner;
    return nullptr;
}

void ShopItem::UpdateItem() {
    if (engine::Text* shown = priceText.get()) {
        // A price of 300 reads "X300".
        shown->text = "X" + std::to_string(price);
        shown->object().setActive(state == 0);
    }
    if (engine::Button* b = buyBtn.get()) b->object().setActive(state == 0);
    if (engine::Button* b = useBtn.get()) b->object().setActive(state == 1);
    if (engine::SceneObject* mark = usedMark.get()) mark->setActive(state == 2);
}

REGISTER_COMPONENT(ShopItem,
                   FIELD(id),
                   FIELD(price),
                   FIELD(state),
                   FIELD(priceText),
                   FIELD(buyBtn),
                   FIELD(useBtn),
                   FIELD(usedMark));
// The derived types add no fields; their type alone lets a shop tell them apart, as ShopPanel does
// with WearItem.
REGISTER_COMPONENT(SkinItem, BASE(ShopItem));
REGISTER_COMPONENT(WearItem, BASE(ShopItem));
REGISTER_COMPONENT(UnlockSkinItem, BASE(ShopItem));
