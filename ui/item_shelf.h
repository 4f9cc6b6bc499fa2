#pragma once
// The further shops' one ownership model: each item's state is stored under the shelf's key
// prefix and its id, one item is in use at a time and its id is kept under the current-item
// key; a shelf with a free first item gives it (in use) to a new profile. Buying costs the
// item's price in coins (the coin gift opens instead when they are short); using an owned item
// puts the one in use back to owned.

#include "core/pref_keys.h"
#include "engine/core/ref.h"
#include "ui/shop_item.h"

#include <vector>

struct ItemShelf {
    const PrefKeys::Key& prefix;
    const PrefKeys::Key& current;
    bool freeFirst; // item 0 costs nothing and is the first in use

    // Reads every item's state (the free first item stored as in use when none was) and shows it.
    template <class Item>
    void Load(const std::vector<engine::Ref<Item>>& items) const {
        for (const engine::Ref<Item>& item : items)
            if (item) Load(*item);
    }
    void Load(ShopItem& item) const;
    // Buys a locked item: true when it was paid for and stored as owned; false when the coins
    // did not do (the coin gift is up) or it was not locked.
    bool Buy(ShopItem& item) const;
    // Stores a locked item as owned, paying nothing (an unlock).
    void Own(ShopItem& item) const;
    // Puts an owned item in use, and the one in use of `items` back to owned. False when it was
    // not owned.
    template <class Item>
    bool Use(ShopItem& item, const std::vector<engine::Ref<Item>>& items) const {
        if (item.state != 1) return false;
        for (const engine::Ref<Item>& other : items)
            if (other && other->state == 2) Store(*other, 1);
        Store(item, 2);
        Save(item.id);
        return true;
    }

private:
    void Store(ShopItem& item, int state) const;
    void Save(int currentId) const;
};
