/*
 * Shows one rifle at a time, sells the locked ones and carries the owned ones. Paging, buying and
 * opening the shop all lead to GetGun, which swaps the visible rifle, restarts the five bars and
 * reads ownership back from the prefs. The prefs are therefore the source of truth, and BuyGun has
 * to store a purchase before it calls GetGun. Each bar is filled by its own routine, which
 * SetFiller replaces when another rifle is shown.
 */
#include "ui/gun_shop_panel.h"

#include "bridge/ad_show.h"
#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/get_coins_panel.h"
#include "ui/guns_item.h"
#include "ui/main_panel.h"
#include "ui/msg_panel.h"
#include "ui/paging.h"
#include "ui/reward_displays.h"
#include "ui/ui_manager.h"

void GunShopPanel::Init() {
    // selectGunId is read at the click, so the button buys whichever rifle is on show by then.
    OnClickWithSound(buyBtn, [this] { BuyGun(selectGunId); });
    OnClickWithSound(coinsBtn, [] { UIManager::Instance().ShowPanel<GetCoinsPanel>(); });
    OnClickWithSound(closeBtn, [] { UIManager::Instance().HidePanel<GunShopPanel>(); });
    OnClickWithSound(PrevBtn, [this] { PagePrev(); });
    OnClickWithSound(NextBtn, [this] { PageNext(); });
    // pageIndex is a registered field and may arrive with another value; it must match the rifle
    // shown here or the first page step would start from the wrong place.
    pageIndex = 0;
    GetGun(0);
    ChangeCoins();
}

// Searches by id, not by position, and skips empty references; gives null when no item has the id.
GunsItem* GunShopPanel::item(int id) const {
    for (const engine::Ref<GunsItem>& gun : gunsItems)
        if (GunsItem* g = gun.get(); g && g->id == id) return g;
    return nullptr;
}

// An id without an item hides all the rifles and returns, leaving the texts, bars and prefs as
// they were.
void GunShopPanel::GetGun(int id) {
    selectGunId = id;
    for (const engine::Ref<GunsItem>& gun : gunsItems)
        if (GunsItem* g = gun.get()) g->object().setActive(g->id == id);
    GunsItem* gun = item(id);
    if (!gun) return;
    if (engine::Text* name = GunName.get()) name->text = AdShow::AdFanYi(gun->nameCh, gun->name);
    SetFiller(damageBar, gun->Damage);
    SetFiller(accuracyBar, gun->Accuracy);
    SetFiller(fireRateBar, gun->FireRate);
    SetFiller(portablityBar, gun->Portablity);
    SetFiller(bulletsBar, gun->Bullets);

    engine::PrefStore& prefs = engine().prefs();
    const std::string key = saveGunName + std::to_string(id);
    gun->state = prefs.getInt(key, 0);
    // Stored again each time rifle 0 is shown, so a new profile owns it without a purchase.
    if (id == 0) {
        gun->state = 1;
        prefs.setInt(key, 1);
        prefs.save();
    }
    const bool owned = gun->state == 1;
    if (engine::Button* buy = buyBtn.get()) buy->object().setActive(!owned);
    if (engine::Text* price = GunPrice.get())
        price->text = owned ? AdShow::AdFanYi("已选择", "Owned")
                            : std::to_string(gun->price) + AdShow::AdFanYi(" 金币", " Coins");
    // A locked rifle doesn't get here, so paging past one keeps the last owned rifle as the
    // carried one.
    if (owned) {
        prefs.setInt(std::string(PrefKeys::selectedgun.name), id + 1);
        prefs.save();
    }
}

void GunShopPanel::SetFiller(const engine::Ref<engine::Image>& img, float amount) {
    const engine::Image* bar = img.get();
    if (!bar) return;
    // One entry per image, with its routine id replaced in place, so the list doesn't grow as
    // rifles are paged. The stored pointer is only compared.
    for (auto& [filled, routine] : fills_)
        if (filled == bar) {
            stopRoutine(routine);
            routine = startRoutine(Fill(img, amount));
            return;
        }
    fills_.emplace_back(bar, startRoutine(Fill(img, amount)));
}

// The reference is taken by value so that the coroutine holds its own copy across the waits. It is
// resolved again after each wait, and the fill ends if the image is gone. A rating of 0.5 takes
// about 50 steps.
engine::Routine GunShopPanel::Fill(engine::Ref<engine::Image> img, float amount) {
    if (engine::Image* bar = img.get()) bar->fillAmount = 0;
    while (engine::Image* bar = img.get()) {
        if (bar->fillAmount >= amount) break;
        co_await engine::waitSeconds(0.01f);
        if (engine::Image* still = img.get()) still->fillAmount += 0.01f;
    }
}

void GunShopPanel::PagePrev() {
    if (pages.empty()) return;
    pageIndex = PageStep(pageIndex, -1, pages.size());
    // The page index doubles as the rifle id, so pages and rifles must match in number and order.
    GetGun(pageIndex);
    AdShow::AdLevelChoose();
}

void GunShopPanel::PageNext() {
    if (pages.empty()) return;
    pageIndex = PageStep(pageIndex, 1, pages.size());
    GetGun(pageIndex);
    AdShow::AdLevelChoose();
}

void GunShopPanel::BuyGun(int id) {
    GunsItem* gun = item(id);
    if (!gun) return;
    BrawnManager& profile = BrawnManager::Instance();
    UIManager& ui = UIManager::Instance();
    if (profile.Coins() < gun->price) {
        ui.ShowPanel<GetCoinsPanel>();
        return;
    }
    {
        // The coins and the rifle land together: apart, a kill between them could take the
        // coins and leave the rifle locked.
        BrawnManager::OneSave together(profile);
        profile.DelCoins(gun->price);
        engine().prefs().setInt(saveGunName + std::to_string(id), 1);
    }
    // Reads the state just stored, which hides the buy button and makes the new rifle the carried
    // one.
    GetGun(id);
    ChangeCoins();
    if (MainPanel* main = ui.GetPanel<MainPanel>()) main->ChangeCoins();
    if (MsgPanel* box = ui.ShowPanel<MsgPanel>())
        if (engine::Text* message = box->message.get())
            message->text = AdShow::AdFanYi("购买商品成功!", "Buy item successful!");
}

void GunShopPanel::ChangeCoins() {
    ShowCoins(coins.get());
}

REGISTER_COMPONENT(GunShopPanel,
                   BASE(BasePanel),
                   FIELD(gunsItems),
                   FIELD(buyBtn),
                   FIELD(GunName),
                   FIELD(GunPrice),
                   FIELD(damageBar),
                   FIELD(accuracyBar),
                   FIELD(fireRateBar),
                   FIELD(portablityBar),
                   FIELD(bulletsBar),
                   FIELD(coins),
                   FIELD(coinsBtn),
                   FIELD(closeBtn),
                   FIELD(PrevBtn),
                   FIELD(NextBtn),
                   FIELD(pages),
                   FIELD(pageIndex),
                   FIELD(saveGunName),
                   FIELD(selectGunId),
                   MESSAGE(ChangeCoins));
