/*
 * Trades skins for watched videos. Buying notes the item's id and asks for the video; the answer
 * marks the skin as owned through the shelf while the panel lives, or straight in the saved
 * preferences when it has gone.
 */
#include "ui/unlock_skin_shop_panel.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/button.h"
#include "ui/ui_manager.h"

void UnlockSkinShopPanel::Init() {
    shelf.Load(items);
    OnClickWithSound(closeBtn, [] { UIManager::Instance().HidePanel<UnlockSkinShopPanel>(); });
}

void UnlockSkinShopPanel::BuyItem(ShopItem& item) {
    // Only an item in state 0 can be bought, so an owned skin never asks for a video.
    if (item.state != 0) return;
    unlockId_ = item.id;
    UnLockSkin();
    PlayButtonSound();
}

void UnlockSkinShopPanel::UseItem(ShopItem& item) {
    shelf.Use(item, items);
}

void UnlockSkinShopPanel::UnLockSkin() {
    // The id is copied because another purchase may change unlockId_ before this answer comes; a
    // negative id means nothing was asked for.
    const int id = unlockId_;
    if (id < 0) return;
    engine::Ref<UnlockSkinShopPanel> self = this;
    ClientIdeSystem::Control(ClientIde::Video, "unlockSkin", false, [self, id](bool watched) {
        if (!watched) {
            AdShow::AdAlert("领取皮肤失败!", "Failed to claim skin!");
            return;
        }
        bool unlocked = false;
        if (UnlockSkinShopPanel* panel = self.get())
            for (const engine::Ref<UnlockSkinItem>& item : panel->items)
                if (item && item->id == id) {
                    shelf.Own(*item);
                    unlocked = true;
                }
        // Reached when the panel has gone or none of its items has this id.
        if (!unlocked) {
            engine::PrefStore& prefs = engine::Engine::current().prefs();
            const std::string key = PrefKeys::numbered(shelf.prefix, id);
            // Only a stored 0 is raised to 1, so a skin already saved with another value keeps it.
            if (prefs.getInt(key) == 0) prefs.setInt(key, 1);
            prefs.save();
        }
        AdShow::AdAlert("恭喜成功获得新皮肤!", "Congratulations on successfully obtaining a new skin!");
    });
}

REGISTER_COMPONENT(UnlockSkinShopPanel,
                   BASE(ShopWindowPanel),
                   FIELD(items),
                   FIELD(closeBtn));
