/*
 * Keeps the state of shop items: 0 locked, 1 owned, 2 in use. Load takes it from the prefs, while
 * Buy and Own change it through Store, which updates the item, its pref and its look together.
 * Store leaves saving to its callers, so a new caller has to see to that.
 */
#include "ui/item_shelf.h"

#include "core/brawn_manager.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"
#include "ui/get_coins_panel.h"
#include "ui/shop_item.h"
#include "ui/ui_manager.h"

namespace {

engine::PrefStore& prefs() {
    return engine::Engine::current().prefs();
}

} // namespace

void ItemShelf::Load(ShopItem& item) const {
    item.state = prefs().getInt(PrefKeys::numbered(prefix, item.id));
    // Later loads find 1 or 2 here, so the player's own choice isn't overwritten.
    if (freeFirst && item.id == 0 && item.state == 0) {
        Store(item, 2);
        Save(0);
    }
    item.UpdateItem();
}

bool ItemShelf::Buy(ShopItem& item) const {
    if (item.state != 0) return false;
    BrawnManager& profile = BrawnManager::Instance();
    if (profile.Coins() < item.price) {
        UIManager::Instance().ShowPanel<GetCoinsPanel>();
        return false;
    }
    BrawnManager::OneSave together(profile); // the coins and the item land together
    profile.DelCoins(item.price);
    Store(item, 1);
    return true;
}

void ItemShelf::Own(ShopItem& item) const {
    if (item.state != 0) return;
    Store(item, 1);
    prefs().save();
}

void ItemShelf::Store(ShopItem& item, int state) const {
    item.state = state;
    prefs().setInt(PrefKeys::numbered(prefix, item.id), state);
    item.UpdateItem();
}

void ItemShelf::Save(int currentId) const {
    prefs().setInt(current.name, currentId);
    prefs().save();
}
